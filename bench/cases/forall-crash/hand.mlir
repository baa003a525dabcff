func.func @f(%t: tensor<i1>) {
  %0 = scf.forall (%i) in (1) shared_outs(%o = %t) -> tensor<i1> {
    %e = tensor.extract_slice %o[] [] [] : tensor<i1> to tensor<i1>
    scf.forall.in_parallel {
    }
  }
  return
}
