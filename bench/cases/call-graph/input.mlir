memref.global "private" constant @table0 : memref<8xi32> = dense<[30, 75, 69, 16, 47, 77, 60, 80]>
memref.global "private" constant @table1 : memref<8xi32> = dense<[74, 8, 77, 1, 60, 33, 70, 29]>
memref.global "private" constant @table2 : memref<8xi32> = dense<[24, 91, 60, 69, 70, 60, 50, 81]>
memref.global "private" constant @table3 : memref<8xi32> = dense<[19, 29, 81, 19, 66, 49, 94, 1]>
memref.global "private" constant @table4 : memref<8xi32> = dense<[85, 99, 8, 20, 97, 75, 5, 38]>
memref.global "private" constant @table5 : memref<8xi32> = dense<[99, 3, 34, 60, 76, 92, 49, 91]>
memref.global "private" constant @table6 : memref<8xi32> = dense<[54, 50, 93, 73, 56, 17, 46, 12]>
memref.global "private" constant @table7 : memref<8xi32> = dense<[4, 17, 63, 27, 33, 86, 55, 99]>
func.func @f0_0(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.ori %y, %v1 : i32
  %v3 = arith.muli %v2, %y : i32
  %v4 = arith.ori %x, %v1 : i32
  %v5 = func.call @f1_6(%v1, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f1_23(%v3, %v3) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func @f0_1(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = func.call @f1_16(%v1, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f1_2(%v2, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func @f0_2(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.ori %x, %x : i32
  %v3 = func.call @f1_1(%v1, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f1_13(%y, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f1_3(%v1, %x) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func @f0_3(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.ori %y, %y : i32
  %v3 = func.call @f1_23(%v1, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f1_1(%v1, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func @f0_4(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.ori %y, %v1 : i32
  %v3 = arith.andi %x, %v1 : i32
  %v4 = arith.andi %y, %v1 : i32
  %v5 = arith.muli %v1, %v3 : i32
  %v6 = func.call @f1_0(%v3, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f1_14(%x, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func @f0_5(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.muli %y, %v1 : i32
  %v3 = arith.addi %v1, %v2 : i32
  %v4 = func.call @f1_22(%v1, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f1_0(%v2, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f1_0(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.ori %y, %y : i32
  %v3 = arith.andi %v1, %v1 : i32
  %v4 = arith.ori %x, %x : i32
  %v5 = func.call @f2_9(%v3, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f2_20(%v4, %v1) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f1_1(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.xori %y, %v1 : i32
  %v3 = arith.ori %x, %x : i32
  %v4 = func.call @f2_22(%y, %v2) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f2_44(%y, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f1_2(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.addi %x, %x : i32
  %v3 = arith.ori %y, %v1 : i32
  %v4 = arith.muli %y, %v1 : i32
  %v5 = func.call @f2_42(%v3, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f2_6(%v3, %y) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f1_3(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.andi %y, %v1 : i32
  %v3 = arith.ori %v1, %v2 : i32
  %v4 = arith.andi %v2, %x : i32
  %v5 = arith.addi %y, %y : i32
  %v6 = func.call @f2_54(%v3, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f2_57(%v2, %v3) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f2_5(%v4, %y) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  return %v11 : i32
}
func.func private @f1_4(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.addi %y, %x : i32
  %v3 = func.call @f2_19(%y, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f2_8(%x, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f1_5(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.subi %v1, %x : i32
  %v3 = arith.xori %v1, %y : i32
  %v4 = arith.ori %x, %v3 : i32
  %v5 = arith.ori %v2, %x : i32
  %v6 = memref.get_global @table2 : memref<8xi32>
  %v7 = arith.constant 4 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f2_56(%v8, %x) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f2_35(%v4, %v2) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f1_6(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.subi %x, %y : i32
  %v3 = arith.xori %x, %v2 : i32
  %v4 = func.call @f2_26(%v1, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f2_3(%v1, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f1_7(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.addi %x, %x : i32
  %v4 = arith.addi %x, %v2 : i32
  %v5 = arith.ori %v4, %x : i32
  %v6 = func.call @f2_21(%v1, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f2_11(%v1, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f1_8(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.ori %x, %y : i32
  %v4 = arith.addi %x, %v2 : i32
  %v5 = arith.addi %v3, %y : i32
  %v6 = func.call @f2_39(%v5, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f2_42(%v2, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f1_9(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.xori %v1, %y : i32
  %v3 = func.call @f2_45(%v2, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f2_27(%y, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f1_10(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.addi %y, %x : i32
  %v3 = arith.ori %v1, %v1 : i32
  %v4 = arith.andi %v1, %x : i32
  %v5 = func.call @f2_53(%v4, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f2_47(%v2, %v4) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f1_11(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.andi %v1, %x : i32
  %v3 = memref.get_global @table6 : memref<8xi32>
  %v4 = arith.constant 0 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  %v6 = func.call @f2_34(%v5, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f2_6(%v2, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f1_12(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.andi %x, %v1 : i32
  %v3 = func.call @f2_19(%v1, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f2_38(%x, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f1_13(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.subi %y, %v1 : i32
  %v3 = func.call @f2_16(%y, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f2_12(%v2, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f1_14(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.andi %y, %x : i32
  %v3 = arith.xori %y, %v2 : i32
  %v4 = arith.xori %y, %v2 : i32
  %v5 = func.call @f2_38(%v3, %v4) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f2_44(%v2, %y) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f1_15(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.andi %y, %v1 : i32
  %v3 = arith.subi %v2, %y : i32
  %v4 = arith.subi %v1, %y : i32
  %v5 = arith.muli %v3, %v3 : i32
  %v6 = func.call @f2_55(%v3, %v5) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f2_45(%v1, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f1_16(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.subi %v2, %y : i32
  %v4 = arith.subi %v3, %v1 : i32
  %v5 = arith.subi %v1, %v2 : i32
  %v6 = func.call @f2_45(%v4, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f2_31(%y, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f1_17(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.andi %v1, %x : i32
  %v3 = func.call @f2_58(%x, %y) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f2_16(%v1, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f1_18(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.xori %v1, %v1 : i32
  %v3 = arith.subi %x, %v1 : i32
  %v4 = func.call @f2_21(%v2, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f2_12(%x, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f1_19(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.ori %y, %y : i32
  %v3 = func.call @f2_22(%x, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f2_0(%v1, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f1_20(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.xori %v1, %v1 : i32
  %v3 = arith.subi %v2, %v2 : i32
  %v4 = arith.addi %v3, %v1 : i32
  %v5 = arith.xori %v1, %x : i32
  %v6 = func.call @f2_29(%v3, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f2_57(%x, %v3) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f1_21(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.xori %v1, %v1 : i32
  %v3 = arith.muli %v1, %x : i32
  %v4 = arith.ori %v3, %v3 : i32
  %v5 = memref.get_global @table7 : memref<8xi32>
  %v6 = arith.constant 5 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  %v8 = func.call @f2_3(%v1, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f2_46(%v4, %v3) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  return %v11 : i32
}
func.func private @f1_22(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.addi %v1, %y : i32
  %v3 = arith.muli %x, %y : i32
  %v4 = func.call @f2_42(%v2, %v3) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f2_39(%v1, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f1_23(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.addi %v1, %x : i32
  %v3 = arith.muli %y, %v2 : i32
  %v4 = arith.muli %x, %v1 : i32
  %v5 = arith.subi %v2, %x : i32
  %v6 = memref.get_global @table4 : memref<8xi32>
  %v7 = arith.constant 3 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f2_45(%v4, %v4) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f2_50(%v5, %v8) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f2_0(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = memref.get_global @table1 : memref<8xi32>
  %v4 = arith.constant 1 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  %v6 = func.call @f3_24(%y, %v5) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_90(%v2, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_1(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.subi %v1, %v1 : i32
  %v3 = arith.muli %y, %y : i32
  %v4 = func.call @f3_38(%v2, %v2) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_3(%v2, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_2(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.ori %y, %x : i32
  %v3 = arith.addi %y, %x : i32
  %v4 = arith.subi %y, %v2 : i32
  %v5 = func.call @f3_59(%y, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f3_26(%y, %x) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f2_3(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = arith.addi %x, %x : i32
  %v4 = arith.subi %v1, %v3 : i32
  %v5 = arith.andi %v3, %x : i32
  %v6 = func.call @f3_44(%v1, %v5) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_42(%v1, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_4(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.muli %x, %v1 : i32
  %v3 = arith.subi %y, %x : i32
  %v4 = func.call @f3_97(%v2, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_29(%x, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_5(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.ori %v2, %x : i32
  %v4 = arith.xori %v2, %y : i32
  %v5 = arith.addi %v2, %v1 : i32
  %v6 = func.call @f3_97(%v2, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_89(%y, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f3_17(%x, %v4) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  return %v11 : i32
}
func.func private @f2_6(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.ori %v1, %y : i32
  %v3 = arith.addi %v2, %y : i32
  %v4 = arith.muli %y, %v1 : i32
  %v5 = memref.get_global @table7 : memref<8xi32>
  %v6 = arith.constant 3 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  %v8 = func.call @f3_21(%x, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f3_27(%v3, %v2) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  return %v11 : i32
}
func.func private @f2_7(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.andi %v1, %x : i32
  %v3 = arith.addi %v2, %y : i32
  %v4 = func.call @f3_52(%v1, %v2) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_58(%x, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_8(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.subi %y, %x : i32
  %v3 = arith.andi %y, %x : i32
  %v4 = func.call @f3_22(%v3, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_43(%v1, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_9(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.subi %y, %y : i32
  %v3 = func.call @f3_3(%v1, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_44(%x, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_10(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.addi %x, %v1 : i32
  %v3 = arith.ori %x, %y : i32
  %v4 = arith.addi %x, %v2 : i32
  %v5 = arith.ori %y, %v4 : i32
  %v6 = func.call @f3_26(%v2, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_97(%v5, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_11(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.andi %v1, %v1 : i32
  %v3 = arith.subi %x, %v1 : i32
  %v4 = arith.ori %v2, %x : i32
  %v5 = func.call @f3_43(%v4, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f3_69(%y, %v4) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f2_12(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.subi %y, %y : i32
  %v3 = arith.muli %v2, %v2 : i32
  %v4 = arith.ori %v1, %y : i32
  %v5 = arith.xori %v4, %v3 : i32
  %v6 = func.call @f3_63(%y, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_5(%v4, %v5) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_13(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = func.call @f3_77(%x, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_83(%v2, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_14(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.addi %x, %y : i32
  %v3 = arith.addi %v1, %v1 : i32
  %v4 = arith.xori %v2, %x : i32
  %v5 = func.call @f3_89(%y, %v4) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f3_6(%y, %v3) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f2_15(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.ori %x, %x : i32
  %v3 = func.call @f3_65(%v1, %y) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_78(%v2, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_16(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = func.call @f3_33(%x, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_10(%v2, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_17(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.andi %v1, %v1 : i32
  %v3 = func.call @f3_38(%v2, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_77(%y, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_18(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.muli %v1, %x : i32
  %v3 = func.call @f3_63(%x, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_97(%v2, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_19(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.andi %y, %x : i32
  %v3 = arith.muli %v2, %x : i32
  %v4 = func.call @f3_22(%y, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_96(%v3, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_20(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.andi %y, %y : i32
  %v3 = arith.muli %v2, %x : i32
  %v4 = arith.addi %x, %y : i32
  %v5 = arith.subi %x, %v4 : i32
  %v6 = func.call @f3_67(%v4, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_7(%x, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_21(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.subi %y, %v1 : i32
  %v4 = memref.get_global @table4 : memref<8xi32>
  %v5 = arith.constant 6 : index
  %v6 = memref.load %v4[%v5] : memref<8xi32>
  %v7 = func.call @f3_57(%y, %y) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  %v9 = func.call @f3_9(%v2, %v6) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  return %v10 : i32
}
func.func private @f2_22(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.andi %y, %y : i32
  %v3 = arith.muli %v2, %y : i32
  %v4 = arith.addi %v1, %v1 : i32
  %v5 = func.call @f3_46(%v4, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f3_39(%v3, %x) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f2_23(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.addi %x, %x : i32
  %v3 = memref.get_global @table7 : memref<8xi32>
  %v4 = arith.constant 5 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  %v6 = func.call @f3_47(%x, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_71(%y, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_24(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.ori %x, %v1 : i32
  %v3 = func.call @f3_58(%v1, %y) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_40(%v2, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_25(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.xori %y, %x : i32
  %v3 = arith.subi %y, %y : i32
  %v4 = arith.muli %v2, %v3 : i32
  %v5 = func.call @f3_36(%y, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f3_2(%x, %v2) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f2_26(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.ori %v1, %v1 : i32
  %v3 = func.call @f3_67(%y, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_81(%y, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_27(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.muli %y, %y : i32
  %v3 = arith.muli %v1, %v2 : i32
  %v4 = func.call @f3_20(%v1, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_74(%v3, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_28(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.muli %v1, %v1 : i32
  %v3 = arith.ori %x, %v1 : i32
  %v4 = arith.addi %v3, %v3 : i32
  %v5 = arith.muli %v2, %y : i32
  %v6 = func.call @f3_97(%x, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_35(%v4, %x) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_29(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.muli %y, %x : i32
  %v3 = arith.xori %v1, %y : i32
  %v4 = arith.muli %v2, %v2 : i32
  %v5 = memref.get_global @table3 : memref<8xi32>
  %v6 = arith.constant 0 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  %v8 = func.call @f3_41(%v2, %v3) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f3_79(%v1, %x) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  return %v11 : i32
}
func.func private @f2_30(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.subi %x, %y : i32
  %v3 = arith.xori %y, %x : i32
  %v4 = func.call @f3_96(%x, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_81(%v1, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_31(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.ori %y, %y : i32
  %v3 = arith.subi %x, %y : i32
  %v4 = arith.subi %v2, %y : i32
  %v5 = arith.subi %y, %v4 : i32
  %v6 = func.call @f3_60(%v2, %v4) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_87(%x, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_32(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.subi %x, %y : i32
  %v3 = arith.addi %y, %y : i32
  %v4 = arith.ori %v3, %y : i32
  %v5 = arith.addi %y, %v2 : i32
  %v6 = func.call @f3_24(%v1, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_3(%y, %x) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_33(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.addi %y, %v1 : i32
  %v3 = arith.muli %y, %x : i32
  %v4 = func.call @f3_62(%x, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_32(%v3, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_34(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.ori %v1, %y : i32
  %v3 = func.call @f3_57(%v2, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_73(%v1, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_35(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.xori %v1, %y : i32
  %v3 = arith.subi %y, %v1 : i32
  %v4 = func.call @f3_26(%x, %v3) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_16(%x, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_36(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = arith.addi %v1, %v1 : i32
  %v4 = func.call @f3_75(%v1, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_57(%v3, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_37(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.xori %v1, %y : i32
  %v3 = arith.xori %v1, %v1 : i32
  %v4 = func.call @f3_93(%v1, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_45(%v1, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_38(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.xori %y, %v1 : i32
  %v3 = arith.andi %y, %v1 : i32
  %v4 = func.call @f3_58(%v2, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_16(%v3, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_39(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.ori %y, %v1 : i32
  %v3 = arith.subi %v1, %x : i32
  %v4 = arith.subi %v2, %v2 : i32
  %v5 = arith.ori %x, %v1 : i32
  %v6 = func.call @f3_71(%x, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_64(%v4, %v5) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_40(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.muli %y, %v1 : i32
  %v3 = arith.muli %v2, %v2 : i32
  %v4 = arith.andi %x, %v3 : i32
  %v5 = arith.subi %y, %v1 : i32
  %v6 = memref.get_global @table1 : memref<8xi32>
  %v7 = arith.constant 0 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f3_18(%v2, %v4) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f3_10(%v5, %v3) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f2_41(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.ori %v1, %y : i32
  %v3 = arith.xori %v2, %v1 : i32
  %v4 = func.call @f3_28(%v1, %v3) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_57(%x, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_42(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.ori %y, %y : i32
  %v3 = arith.subi %y, %x : i32
  %v4 = arith.andi %v3, %x : i32
  %v5 = arith.andi %x, %v1 : i32
  %v6 = memref.get_global @table2 : memref<8xi32>
  %v7 = arith.constant 7 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f3_36(%v5, %v2) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f3_18(%v5, %v3) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f2_43(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = arith.xori %x, %v2 : i32
  %v4 = arith.addi %v1, %x : i32
  %v5 = arith.andi %v1, %v2 : i32
  %v6 = func.call @f3_12(%v1, %v4) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_85(%v2, %v3) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_44(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.addi %y, %x : i32
  %v3 = arith.ori %x, %y : i32
  %v4 = func.call @f3_24(%v2, %v3) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_30(%v2, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_45(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.muli %v1, %y : i32
  %v3 = arith.ori %y, %v1 : i32
  %v4 = arith.muli %v3, %v1 : i32
  %v5 = func.call @f3_75(%v4, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f3_93(%y, %v2) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f2_46(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.subi %x, %y : i32
  %v3 = func.call @f3_13(%x, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_59(%y, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_47(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.xori %x, %y : i32
  %v3 = arith.andi %x, %y : i32
  %v4 = func.call @f3_29(%v1, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_23(%v1, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_48(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = func.call @f3_22(%v2, %y) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f3_32(%y, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f2_49(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.ori %v1, %y : i32
  %v3 = arith.andi %y, %v1 : i32
  %v4 = func.call @f3_10(%v2, %v2) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_69(%x, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_50(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.andi %y, %x : i32
  %v3 = arith.andi %v2, %v1 : i32
  %v4 = func.call @f3_62(%y, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_98(%v2, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_51(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.muli %v1, %x : i32
  %v3 = arith.andi %v2, %y : i32
  %v4 = func.call @f3_5(%v1, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_75(%v3, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_52(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.muli %v1, %v1 : i32
  %v3 = arith.xori %x, %v2 : i32
  %v4 = arith.andi %v3, %v1 : i32
  %v5 = func.call @f3_73(%y, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f3_24(%v4, %y) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f2_53(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.xori %x, %y : i32
  %v3 = arith.ori %v2, %y : i32
  %v4 = arith.subi %v2, %v2 : i32
  %v5 = arith.ori %v2, %v3 : i32
  %v6 = func.call @f3_93(%v3, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_7(%v4, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_54(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = arith.andi %v2, %v1 : i32
  %v4 = func.call @f3_62(%v1, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_36(%v1, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_55(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.muli %y, %x : i32
  %v3 = arith.muli %v1, %y : i32
  %v4 = func.call @f3_66(%y, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_26(%v1, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f2_56(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.addi %v2, %v1 : i32
  %v4 = arith.subi %v1, %y : i32
  %v5 = memref.get_global @table7 : memref<8xi32>
  %v6 = arith.constant 4 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  %v8 = func.call @f3_66(%v1, %v7) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f3_18(%v2, %v4) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  return %v11 : i32
}
func.func private @f2_57(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.muli %y, %v1 : i32
  %v3 = arith.addi %v2, %y : i32
  %v4 = arith.andi %x, %y : i32
  %v5 = arith.subi %v4, %x : i32
  %v6 = func.call @f3_16(%v4, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f3_65(%v5, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f2_58(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.xori %v1, %v1 : i32
  %v3 = arith.addi %v1, %y : i32
  %v4 = arith.xori %y, %y : i32
  %v5 = memref.get_global @table6 : memref<8xi32>
  %v6 = arith.constant 4 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  %v8 = func.call @f3_20(%v3, %v1) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f3_14(%v4, %v7) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  return %v11 : i32
}
func.func private @f2_59(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.xori %v1, %x : i32
  %v3 = arith.addi %y, %x : i32
  %v4 = func.call @f3_81(%v2, %v2) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f3_67(%v3, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_0(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.muli %x, %x : i32
  %v3 = arith.addi %v2, %y : i32
  %v4 = arith.ori %x, %v1 : i32
  %v5 = arith.muli %v4, %v1 : i32
  %v6 = memref.get_global @table3 : memref<8xi32>
  %v7 = arith.constant 6 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f4_1(%v8, %v4) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f4_104(%v2, %v8) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f3_1(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.addi %v2, %v2 : i32
  %v4 = arith.ori %v2, %v1 : i32
  %v5 = arith.xori %x, %v3 : i32
  %v6 = func.call @f4_37(%x, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_12(%x, %v3) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_2(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.muli %v1, %v1 : i32
  %v3 = arith.ori %v2, %y : i32
  %v4 = arith.xori %v3, %v2 : i32
  %v5 = func.call @f4_8(%v2, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_22(%v3, %x) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_3(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = arith.muli %y, %y : i32
  %v4 = arith.addi %v3, %v1 : i32
  %v5 = memref.get_global @table1 : memref<8xi32>
  %v6 = arith.constant 7 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  %v8 = func.call @f4_103(%v4, %v7) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f4_31(%v2, %x) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  return %v11 : i32
}
func.func private @f3_4(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.xori %x, %x : i32
  %v3 = func.call @f4_62(%x, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_116(%v1, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_5(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.muli %y, %x : i32
  %v3 = arith.xori %x, %v2 : i32
  %v4 = arith.xori %x, %x : i32
  %v5 = func.call @f4_10(%v4, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_20(%v3, %v4) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_6(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.ori %y, %v1 : i32
  %v3 = arith.addi %x, %v2 : i32
  %v4 = func.call @f4_64(%x, %v2) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_119(%v1, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_7(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.muli %v1, %x : i32
  %v3 = arith.xori %v1, %v2 : i32
  %v4 = arith.xori %v1, %v2 : i32
  %v5 = arith.muli %v1, %y : i32
  %v6 = memref.get_global @table4 : memref<8xi32>
  %v7 = arith.constant 7 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f4_54(%v2, %v4) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f4_62(%x, %v2) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f3_8(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.addi %x, %y : i32
  %v3 = func.call @f4_117(%v2, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_65(%v2, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_9(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.andi %y, %v1 : i32
  %v3 = arith.muli %v1, %v2 : i32
  %v4 = arith.subi %v3, %y : i32
  %v5 = func.call @f4_25(%v3, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_99(%v4, %v2) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_10(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.ori %y, %v1 : i32
  %v3 = func.call @f4_79(%v2, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_25(%x, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_11(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.addi %y, %v1 : i32
  %v3 = memref.get_global @table3 : memref<8xi32>
  %v4 = arith.constant 4 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  %v6 = func.call @f4_71(%y, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_110(%v2, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_12(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.andi %y, %v1 : i32
  %v3 = arith.ori %x, %v1 : i32
  %v4 = memref.get_global @table5 : memref<8xi32>
  %v5 = arith.constant 5 : index
  %v6 = memref.load %v4[%v5] : memref<8xi32>
  %v7 = func.call @f4_71(%y, %x) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  %v9 = func.call @f4_50(%v1, %y) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  return %v10 : i32
}
func.func private @f3_13(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.subi %x, %y : i32
  %v3 = func.call @f4_11(%v1, %y) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_43(%y, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_14(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.addi %y, %v1 : i32
  %v3 = func.call @f4_45(%v1, %y) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_26(%v1, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_15(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.ori %y, %x : i32
  %v3 = arith.ori %v2, %v1 : i32
  %v4 = func.call @f4_68(%v2, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_25(%v1, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_16(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.xori %v1, %y : i32
  %v3 = func.call @f4_30(%x, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_32(%x, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_17(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.addi %y, %x : i32
  %v3 = arith.andi %v1, %x : i32
  %v4 = arith.muli %v1, %v3 : i32
  %v5 = memref.get_global @table7 : memref<8xi32>
  %v6 = arith.constant 7 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  %v8 = func.call @f4_99(%v2, %x) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  %v10 = func.call @f4_21(%x, %v7) : (i32, i32) -> i32
  %v11 = arith.addi %v9, %v10 : i32
  %v12 = func.call @f4_42(%y, %v1) : (i32, i32) -> i32
  %v13 = arith.addi %v11, %v12 : i32
  return %v13 : i32
}
func.func private @f3_18(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.xori %v2, %v1 : i32
  %v4 = arith.ori %v1, %x : i32
  %v5 = arith.ori %v1, %v2 : i32
  %v6 = func.call @f4_58(%v2, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_1(%v4, %v1) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_19(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.xori %x, %x : i32
  %v3 = arith.addi %v1, %v1 : i32
  %v4 = func.call @f4_0(%y, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_108(%x, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_20(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.andi %v1, %v1 : i32
  %v3 = func.call @f4_63(%x, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_102(%v2, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_21(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.addi %x, %y : i32
  %v3 = func.call @f4_3(%y, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_103(%v2, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_22(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.ori %y, %v1 : i32
  %v3 = func.call @f4_41(%x, %y) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_90(%x, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_23(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.andi %v1, %v1 : i32
  %v3 = arith.ori %v2, %y : i32
  %v4 = arith.addi %v1, %v1 : i32
  %v5 = arith.ori %y, %y : i32
  %v6 = func.call @f4_57(%v2, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_104(%v3, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_24(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.muli %x, %y : i32
  %v3 = arith.andi %x, %y : i32
  %v4 = arith.andi %v1, %v3 : i32
  %v5 = func.call @f4_66(%y, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_56(%v4, %v1) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_25(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.andi %v1, %v1 : i32
  %v3 = func.call @f4_106(%v1, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_78(%v2, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_26(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.xori %y, %y : i32
  %v3 = arith.muli %y, %y : i32
  %v4 = arith.ori %y, %v3 : i32
  %v5 = func.call @f4_22(%v4, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_25(%v2, %v4) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_27(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.xori %x, %v1 : i32
  %v3 = memref.get_global @table5 : memref<8xi32>
  %v4 = arith.constant 7 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  %v6 = func.call @f4_38(%v5, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_63(%v1, %v1) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_28(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.muli %v1, %y : i32
  %v3 = arith.subi %y, %x : i32
  %v4 = func.call @f4_47(%v3, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_113(%v1, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_29(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.subi %y, %x : i32
  %v3 = arith.andi %v1, %y : i32
  %v4 = func.call @f4_82(%x, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_69(%v3, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_30(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.muli %x, %y : i32
  %v3 = arith.andi %v2, %y : i32
  %v4 = arith.addi %v2, %v2 : i32
  %v5 = func.call @f4_52(%x, %v4) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_108(%v4, %v3) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_31(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.addi %y, %x : i32
  %v3 = func.call @f4_103(%v2, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_12(%v2, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_32(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.subi %y, %y : i32
  %v3 = arith.andi %v2, %v1 : i32
  %v4 = func.call @f4_119(%v3, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_29(%v3, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_33(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.subi %v1, %x : i32
  %v3 = arith.subi %v1, %x : i32
  %v4 = arith.muli %y, %v2 : i32
  %v5 = arith.ori %y, %y : i32
  %v6 = func.call @f4_98(%v3, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_114(%v5, %v5) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_34(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.andi %y, %v1 : i32
  %v3 = arith.andi %x, %y : i32
  %v4 = arith.xori %x, %y : i32
  %v5 = arith.muli %v3, %v1 : i32
  %v6 = func.call @f4_108(%v4, %v4) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_116(%v4, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_35(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.muli %x, %y : i32
  %v3 = arith.subi %v1, %y : i32
  %v4 = arith.xori %v2, %y : i32
  %v5 = arith.ori %v4, %y : i32
  %v6 = func.call @f4_112(%v1, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_76(%y, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_36(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.addi %v1, %y : i32
  %v3 = func.call @f4_106(%v1, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_80(%v1, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_37(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.muli %v1, %y : i32
  %v3 = arith.xori %y, %y : i32
  %v4 = func.call @f4_98(%v2, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_101(%y, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_38(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.addi %y, %y : i32
  %v3 = func.call @f4_40(%v1, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_53(%v2, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_39(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.xori %y, %y : i32
  %v3 = arith.ori %x, %v1 : i32
  %v4 = arith.ori %x, %y : i32
  %v5 = arith.muli %v3, %v1 : i32
  %v6 = func.call @f4_106(%v3, %v4) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_31(%v4, %v1) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_40(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.subi %y, %x : i32
  %v4 = arith.ori %v1, %y : i32
  %v5 = arith.andi %x, %y : i32
  %v6 = func.call @f4_59(%x, %v5) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_2(%v1, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_41(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.xori %x, %x : i32
  %v3 = arith.xori %x, %v1 : i32
  %v4 = arith.andi %y, %y : i32
  %v5 = arith.xori %y, %x : i32
  %v6 = func.call @f4_114(%v3, %v4) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_63(%y, %y) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_42(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.addi %y, %v1 : i32
  %v3 = arith.xori %y, %v1 : i32
  %v4 = func.call @f4_8(%y, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_82(%v3, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_43(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.ori %x, %x : i32
  %v3 = arith.ori %v1, %y : i32
  %v4 = arith.muli %v2, %x : i32
  %v5 = arith.subi %x, %v2 : i32
  %v6 = func.call @f4_30(%v2, %v5) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_15(%v3, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_44(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.addi %x, %v2 : i32
  %v4 = func.call @f4_70(%y, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_54(%x, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_45(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.andi %v1, %y : i32
  %v3 = func.call @f4_59(%x, %x) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_37(%v1, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_46(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.muli %x, %x : i32
  %v3 = memref.get_global @table4 : memref<8xi32>
  %v4 = arith.constant 7 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  %v6 = func.call @f4_81(%v2, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_0(%x, %v1) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_47(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = arith.ori %v1, %v1 : i32
  %v4 = arith.andi %v2, %y : i32
  %v5 = func.call @f4_89(%y, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_75(%v4, %v3) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_48(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.ori %v1, %v1 : i32
  %v3 = func.call @f4_40(%y, %y) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_88(%y, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_49(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.xori %v1, %v1 : i32
  %v3 = arith.subi %x, %y : i32
  %v4 = arith.muli %v3, %v2 : i32
  %v5 = arith.andi %v4, %v4 : i32
  %v6 = func.call @f4_51(%v2, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_96(%v3, %v1) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_50(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.ori %v1, %v1 : i32
  %v3 = arith.addi %v1, %x : i32
  %v4 = arith.andi %v2, %v3 : i32
  %v5 = arith.andi %v1, %v4 : i32
  %v6 = func.call @f4_29(%v5, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_59(%v4, %v3) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_51(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.andi %y, %v1 : i32
  %v3 = arith.muli %y, %v2 : i32
  %v4 = arith.muli %x, %v3 : i32
  %v5 = arith.addi %v4, %v1 : i32
  %v6 = memref.get_global @table3 : memref<8xi32>
  %v7 = arith.constant 0 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f4_5(%v5, %v5) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f4_62(%v5, %v5) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f3_52(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.addi %y, %y : i32
  %v3 = func.call @f4_107(%y, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_90(%x, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_53(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.xori %v1, %x : i32
  %v3 = arith.muli %v1, %v2 : i32
  %v4 = arith.andi %x, %y : i32
  %v5 = func.call @f4_116(%v1, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_4(%x, %y) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_54(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.addi %v1, %y : i32
  %v3 = arith.muli %v2, %x : i32
  %v4 = arith.subi %v2, %v3 : i32
  %v5 = func.call @f4_31(%v2, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_19(%x, %x) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_55(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.muli %x, %v1 : i32
  %v3 = func.call @f4_102(%x, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_71(%y, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_56(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.andi %v1, %x : i32
  %v3 = arith.subi %y, %v1 : i32
  %v4 = arith.ori %v1, %v1 : i32
  %v5 = func.call @f4_12(%y, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_117(%x, %v1) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_57(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = arith.ori %v1, %v2 : i32
  %v4 = func.call @f4_12(%x, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_51(%x, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_58(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.subi %x, %y : i32
  %v4 = func.call @f4_41(%y, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_102(%y, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_59(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = func.call @f4_48(%v1, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_43(%v2, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_60(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.ori %y, %x : i32
  %v3 = arith.xori %v2, %v1 : i32
  %v4 = arith.addi %y, %v1 : i32
  %v5 = func.call @f4_14(%v2, %v4) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_66(%y, %v1) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_61(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.addi %v1, %y : i32
  %v3 = arith.muli %y, %v1 : i32
  %v4 = func.call @f4_22(%v2, %y) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_78(%y, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_62(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.addi %y, %v1 : i32
  %v3 = arith.ori %v2, %y : i32
  %v4 = arith.ori %x, %v1 : i32
  %v5 = func.call @f4_13(%y, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_109(%x, %v2) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_63(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.addi %x, %x : i32
  %v4 = arith.ori %v2, %x : i32
  %v5 = arith.ori %y, %v4 : i32
  %v6 = func.call @f4_65(%y, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_58(%v1, %v3) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_64(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = arith.xori %v1, %v1 : i32
  %v4 = arith.muli %v1, %y : i32
  %v5 = arith.xori %x, %y : i32
  %v6 = memref.get_global @table2 : memref<8xi32>
  %v7 = arith.constant 3 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f4_78(%y, %v5) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f4_113(%x, %v8) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f3_65(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.xori %y, %v1 : i32
  %v3 = arith.addi %v1, %v1 : i32
  %v4 = arith.subi %y, %v3 : i32
  %v5 = arith.ori %v3, %v4 : i32
  %v6 = func.call @f4_78(%v4, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_61(%v4, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_66(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.muli %y, %x : i32
  %v3 = func.call @f4_45(%x, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_106(%v2, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_67(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.muli %v1, %v1 : i32
  %v3 = arith.muli %y, %x : i32
  %v4 = arith.andi %v2, %v1 : i32
  %v5 = func.call @f4_66(%v1, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_35(%v1, %v2) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_68(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.subi %x, %y : i32
  %v3 = arith.xori %v1, %x : i32
  %v4 = arith.ori %x, %x : i32
  %v5 = func.call @f4_55(%v4, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_36(%v4, %v2) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_69(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.ori %v1, %v1 : i32
  %v3 = arith.ori %x, %v2 : i32
  %v4 = arith.ori %x, %y : i32
  %v5 = arith.muli %y, %y : i32
  %v6 = func.call @f4_24(%v3, %v3) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_36(%v5, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_70(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.ori %x, %x : i32
  %v3 = arith.addi %x, %v2 : i32
  %v4 = arith.xori %v1, %v3 : i32
  %v5 = func.call @f4_56(%y, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_13(%v4, %x) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_71(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.xori %v1, %v1 : i32
  %v3 = arith.xori %y, %y : i32
  %v4 = arith.muli %v2, %v2 : i32
  %v5 = func.call @f4_86(%v1, %v3) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_70(%v1, %v1) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_72(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.xori %x, %y : i32
  %v3 = arith.andi %v1, %y : i32
  %v4 = arith.andi %v3, %v1 : i32
  %v5 = func.call @f4_59(%x, %x) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_12(%v2, %v4) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_73(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.muli %y, %y : i32
  %v3 = arith.subi %x, %v1 : i32
  %v4 = arith.addi %x, %x : i32
  %v5 = arith.muli %x, %v1 : i32
  %v6 = func.call @f4_60(%v4, %v4) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_76(%v1, %x) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_74(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.muli %v1, %y : i32
  %v3 = func.call @f4_73(%y, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_49(%v2, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_75(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.subi %v1, %x : i32
  %v3 = arith.xori %x, %v1 : i32
  %v4 = func.call @f4_38(%y, %v3) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_85(%v2, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_76(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = arith.addi %x, %v1 : i32
  %v4 = arith.addi %y, %v2 : i32
  %v5 = arith.subi %v4, %v2 : i32
  %v6 = func.call @f4_86(%v4, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_110(%v5, %x) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_77(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.muli %x, %v1 : i32
  %v3 = arith.ori %x, %x : i32
  %v4 = arith.muli %v1, %v3 : i32
  %v5 = arith.xori %v1, %y : i32
  %v6 = memref.get_global @table5 : memref<8xi32>
  %v7 = arith.constant 1 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f4_61(%y, %v5) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f4_32(%v8, %y) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f3_78(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.andi %v1, %y : i32
  %v3 = func.call @f4_17(%v1, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_38(%y, %v2) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_79(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = memref.get_global @table5 : memref<8xi32>
  %v4 = arith.constant 3 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  %v6 = func.call @f4_38(%y, %v5) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_95(%y, %x) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_80(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.subi %x, %v1 : i32
  %v3 = func.call @f4_64(%v2, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_109(%v1, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_81(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = arith.addi %v2, %y : i32
  %v4 = arith.addi %v1, %v1 : i32
  %v5 = arith.muli %x, %v1 : i32
  %v6 = memref.get_global @table7 : memref<8xi32>
  %v7 = arith.constant 3 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f4_34(%v4, %v4) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f4_75(%v4, %v5) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f3_82(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.ori %y, %v1 : i32
  %v3 = arith.xori %v2, %v2 : i32
  %v4 = arith.addi %v3, %v1 : i32
  %v5 = arith.ori %x, %v2 : i32
  %v6 = func.call @f4_12(%v5, %v1) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_14(%v2, %v1) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_83(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.ori %v1, %y : i32
  %v3 = arith.ori %v1, %v2 : i32
  %v4 = arith.subi %x, %x : i32
  %v5 = func.call @f4_55(%v4, %v4) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_47(%v2, %v4) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_84(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.subi %y, %x : i32
  %v3 = arith.ori %v1, %x : i32
  %v4 = func.call @f4_105(%x, %v3) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_11(%y, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_85(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.xori %x, %y : i32
  %v3 = arith.ori %y, %x : i32
  %v4 = arith.ori %v1, %v3 : i32
  %v5 = func.call @f4_9(%v3, %v4) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_36(%v1, %y) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_86(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.subi %v1, %x : i32
  %v3 = arith.subi %x, %y : i32
  %v4 = arith.ori %v3, %v3 : i32
  %v5 = arith.xori %v2, %x : i32
  %v6 = func.call @f4_3(%v2, %x) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_50(%v1, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_87(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.muli %y, %v1 : i32
  %v3 = arith.ori %v2, %v1 : i32
  %v4 = func.call @f4_48(%v2, %x) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_53(%v2, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_88(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.subi %y, %x : i32
  %v3 = memref.get_global @table4 : memref<8xi32>
  %v4 = arith.constant 2 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  %v6 = func.call @f4_89(%y, %v5) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_62(%v5, %v5) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_89(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.ori %v1, %x : i32
  %v3 = arith.andi %x, %v1 : i32
  %v4 = arith.andi %v3, %y : i32
  %v5 = func.call @f4_61(%y, %v1) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_96(%v2, %x) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_90(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.subi %y, %v1 : i32
  %v3 = arith.subi %v1, %x : i32
  %v4 = arith.ori %x, %x : i32
  %v5 = arith.ori %x, %y : i32
  %v6 = func.call @f4_119(%y, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_12(%v3, %v4) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_91(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.muli %x, %y : i32
  %v3 = arith.muli %y, %v2 : i32
  %v4 = func.call @f4_5(%v3, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_24(%v3, %v2) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_92(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.xori %x, %v1 : i32
  %v3 = arith.xori %x, %v1 : i32
  %v4 = arith.andi %x, %v2 : i32
  %v5 = func.call @f4_10(%y, %v4) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_22(%y, %y) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_93(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = arith.addi %y, %v2 : i32
  %v4 = arith.subi %x, %v1 : i32
  %v5 = func.call @f4_97(%v3, %v4) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  %v7 = func.call @f4_57(%v3, %v1) : (i32, i32) -> i32
  %v8 = arith.addi %v6, %v7 : i32
  return %v8 : i32
}
func.func private @f3_94(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.xori %v1, %v1 : i32
  %v3 = func.call @f4_99(%y, %v1) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_115(%y, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_95(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.ori %v1, %x : i32
  %v3 = arith.xori %v2, %v1 : i32
  %v4 = arith.subi %y, %y : i32
  %v5 = arith.subi %v2, %v3 : i32
  %v6 = memref.get_global @table2 : memref<8xi32>
  %v7 = arith.constant 3 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  %v9 = func.call @f4_52(%v4, %v3) : (i32, i32) -> i32
  %v10 = arith.addi %v8, %v9 : i32
  %v11 = func.call @f4_35(%v3, %v2) : (i32, i32) -> i32
  %v12 = arith.addi %v10, %v11 : i32
  return %v12 : i32
}
func.func private @f3_96(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.muli %v1, %v1 : i32
  %v3 = func.call @f4_69(%v2, %v2) : (i32, i32) -> i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = func.call @f4_115(%v1, %y) : (i32, i32) -> i32
  %v6 = arith.addi %v4, %v5 : i32
  return %v6 : i32
}
func.func private @f3_97(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.subi %v1, %v1 : i32
  %v3 = arith.xori %v1, %x : i32
  %v4 = arith.muli %v1, %x : i32
  %v5 = arith.addi %v2, %x : i32
  %v6 = func.call @f4_101(%y, %v4) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_27(%v3, %v1) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f3_98(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.ori %y, %y : i32
  %v3 = arith.andi %y, %x : i32
  %v4 = func.call @f4_109(%v1, %v1) : (i32, i32) -> i32
  %v5 = arith.addi %v3, %v4 : i32
  %v6 = func.call @f4_108(%v1, %y) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  return %v7 : i32
}
func.func private @f3_99(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.xori %v1, %x : i32
  %v3 = arith.addi %y, %v1 : i32
  %v4 = arith.muli %y, %v2 : i32
  %v5 = arith.xori %v4, %v3 : i32
  %v6 = func.call @f4_48(%v4, %v5) : (i32, i32) -> i32
  %v7 = arith.addi %v5, %v6 : i32
  %v8 = func.call @f4_115(%v2, %v2) : (i32, i32) -> i32
  %v9 = arith.addi %v7, %v8 : i32
  return %v9 : i32
}
func.func private @f4_0(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.ori %v1, %v2 : i32
  %v4 = arith.ori %x, %y : i32
  %v5 = arith.xori %v2, %v4 : i32
  return %v5 : i32
}
func.func private @f4_1(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.muli %x, %x : i32
  return %v2 : i32
}
func.func private @f4_2(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.addi %y, %y : i32
  %v3 = arith.andi %v1, %y : i32
  %v4 = arith.ori %v1, %v3 : i32
  return %v4 : i32
}
func.func private @f4_3(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.muli %v1, %y : i32
  return %v2 : i32
}
func.func private @f4_4(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.ori %y, %x : i32
  return %v2 : i32
}
func.func private @f4_5(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.xori %x, %v1 : i32
  %v3 = arith.addi %y, %v1 : i32
  %v4 = arith.xori %v2, %v2 : i32
  %v5 = arith.xori %v1, %y : i32
  return %v5 : i32
}
func.func private @f4_6(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.ori %x, %y : i32
  return %v2 : i32
}
func.func private @f4_7(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.addi %y, %v1 : i32
  return %v2 : i32
}
func.func private @f4_8(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.xori %v1, %y : i32
  %v3 = arith.subi %x, %y : i32
  %v4 = arith.ori %y, %v2 : i32
  return %v4 : i32
}
func.func private @f4_9(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.xori %v1, %y : i32
  %v3 = arith.xori %x, %v2 : i32
  return %v3 : i32
}
func.func private @f4_10(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.addi %v1, %x : i32
  return %v3 : i32
}
func.func private @f4_11(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.andi %y, %x : i32
  return %v2 : i32
}
func.func private @f4_12(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.addi %v1, %x : i32
  %v3 = arith.ori %v2, %y : i32
  return %v3 : i32
}
func.func private @f4_13(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.ori %x, %x : i32
  %v3 = arith.addi %v1, %v2 : i32
  %v4 = arith.addi %x, %v3 : i32
  %v5 = arith.xori %x, %v4 : i32
  return %v5 : i32
}
func.func private @f4_14(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.andi %v1, %x : i32
  return %v2 : i32
}
func.func private @f4_15(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.xori %v1, %y : i32
  %v3 = arith.xori %x, %y : i32
  %v4 = arith.andi %v2, %x : i32
  %v5 = arith.subi %v3, %x : i32
  return %v5 : i32
}
func.func private @f4_16(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.muli %y, %v1 : i32
  %v3 = arith.andi %v2, %x : i32
  %v4 = arith.ori %v2, %v2 : i32
  return %v4 : i32
}
func.func private @f4_17(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.subi %y, %v1 : i32
  %v3 = arith.subi %v2, %y : i32
  %v4 = arith.ori %v2, %v1 : i32
  %v5 = arith.ori %v1, %v2 : i32
  return %v5 : i32
}
func.func private @f4_18(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = arith.addi %v2, %y : i32
  %v4 = arith.subi %v3, %y : i32
  %v5 = arith.addi %y, %v4 : i32
  return %v5 : i32
}
func.func private @f4_19(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.subi %v1, %v1 : i32
  %v3 = arith.ori %x, %x : i32
  %v4 = arith.subi %y, %v3 : i32
  return %v4 : i32
}
func.func private @f4_20(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = arith.subi %x, %v1 : i32
  %v4 = arith.xori %v2, %v3 : i32
  return %v4 : i32
}
func.func private @f4_21(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.addi %v1, %y : i32
  %v3 = arith.addi %y, %v2 : i32
  %v4 = arith.subi %y, %x : i32
  return %v4 : i32
}
func.func private @f4_22(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.xori %x, %y : i32
  return %v2 : i32
}
func.func private @f4_23(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = arith.addi %v1, %y : i32
  %v4 = arith.addi %v2, %v2 : i32
  %v5 = arith.ori %v1, %v3 : i32
  return %v5 : i32
}
func.func private @f4_24(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.xori %y, %x : i32
  %v3 = arith.andi %x, %y : i32
  %v4 = arith.andi %y, %v2 : i32
  %v5 = memref.get_global @table6 : memref<8xi32>
  %v6 = arith.constant 2 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  return %v7 : i32
}
func.func private @f4_25(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.addi %y, %y : i32
  %v3 = arith.xori %v1, %v1 : i32
  %v4 = arith.andi %v1, %v1 : i32
  return %v4 : i32
}
func.func private @f4_26(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.muli %x, %y : i32
  %v3 = arith.addi %y, %v1 : i32
  %v4 = arith.andi %v1, %y : i32
  %v5 = arith.andi %x, %v1 : i32
  return %v5 : i32
}
func.func private @f4_27(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.ori %y, %x : i32
  %v3 = memref.get_global @table2 : memref<8xi32>
  %v4 = arith.constant 5 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  return %v5 : i32
}
func.func private @f4_28(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.addi %v1, %x : i32
  return %v2 : i32
}
func.func private @f4_29(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.xori %v1, %v1 : i32
  %v3 = arith.addi %x, %x : i32
  %v4 = arith.xori %v1, %v1 : i32
  %v5 = arith.andi %v4, %v4 : i32
  return %v5 : i32
}
func.func private @f4_30(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.andi %y, %y : i32
  return %v3 : i32
}
func.func private @f4_31(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.subi %y, %x : i32
  return %v2 : i32
}
func.func private @f4_32(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.muli %v1, %y : i32
  %v3 = arith.muli %v1, %y : i32
  %v4 = arith.subi %y, %y : i32
  %v5 = arith.addi %v4, %v2 : i32
  return %v5 : i32
}
func.func private @f4_33(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.addi %x, %x : i32
  %v3 = arith.ori %v2, %v1 : i32
  return %v3 : i32
}
func.func private @f4_34(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.xori %y, %y : i32
  %v3 = arith.ori %y, %y : i32
  %v4 = arith.xori %v3, %v1 : i32
  %v5 = memref.get_global @table3 : memref<8xi32>
  %v6 = arith.constant 6 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  return %v7 : i32
}
func.func private @f4_35(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.andi %y, %x : i32
  %v3 = arith.addi %v2, %y : i32
  %v4 = arith.andi %v2, %y : i32
  return %v4 : i32
}
func.func private @f4_36(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.muli %y, %x : i32
  %v3 = arith.subi %y, %v2 : i32
  %v4 = arith.ori %x, %v3 : i32
  return %v4 : i32
}
func.func private @f4_37(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.subi %x, %v2 : i32
  return %v3 : i32
}
func.func private @f4_38(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.ori %x, %y : i32
  return %v2 : i32
}
func.func private @f4_39(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.subi %v1, %y : i32
  %v3 = memref.get_global @table2 : memref<8xi32>
  %v4 = arith.constant 0 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  return %v5 : i32
}
func.func private @f4_40(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.addi %y, %x : i32
  %v3 = arith.addi %x, %y : i32
  %v4 = arith.ori %x, %v2 : i32
  %v5 = arith.muli %v4, %y : i32
  %v6 = memref.get_global @table7 : memref<8xi32>
  %v7 = arith.constant 0 : index
  %v8 = memref.load %v6[%v7] : memref<8xi32>
  return %v8 : i32
}
func.func private @f4_41(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.ori %v1, %v1 : i32
  %v3 = arith.xori %x, %v1 : i32
  %v4 = arith.xori %x, %v1 : i32
  return %v4 : i32
}
func.func private @f4_42(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.xori %y, %x : i32
  %v3 = arith.muli %v2, %v1 : i32
  %v4 = arith.andi %v1, %v3 : i32
  %v5 = arith.constant 1 : i32
  %v6 = arith.constant 0 : i32
  %v7 = arith.subi %x, %v5 : i32
  %v8 = arith.cmpi sle, %v7, %v6 : i32
  %v9 = scf.if %v8 -> (i32) {
      scf.yield %y : i32
    } else {
      %v10 = func.call @f3_17(%v7, %v4) : (i32, i32) -> i32
      %v11 = arith.addi %v10, %x : i32
      scf.yield %v11 : i32
    }
  return %v9 : i32
}
func.func private @f4_43(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = arith.xori %y, %v1 : i32
  return %v3 : i32
}
func.func private @f4_44(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.muli %x, %v1 : i32
  return %v2 : i32
}
func.func private @f4_45(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %x : i32
  %v2 = arith.addi %y, %v1 : i32
  return %v2 : i32
}
func.func private @f4_46(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.xori %y, %y : i32
  %v3 = arith.subi %v1, %x : i32
  %v4 = arith.xori %v2, %x : i32
  %v5 = arith.addi %v3, %v3 : i32
  return %v5 : i32
}
func.func private @f4_47(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.subi %y, %v1 : i32
  return %v2 : i32
}
func.func private @f4_48(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.xori %x, %v1 : i32
  return %v2 : i32
}
func.func private @f4_49(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = arith.andi %v2, %v2 : i32
  return %v3 : i32
}
func.func private @f4_50(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.addi %x, %v1 : i32
  %v3 = memref.get_global @table6 : memref<8xi32>
  %v4 = arith.constant 2 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  return %v5 : i32
}
func.func private @f4_51(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = arith.xori %v2, %v1 : i32
  %v4 = memref.get_global @table7 : memref<8xi32>
  %v5 = arith.constant 2 : index
  %v6 = memref.load %v4[%v5] : memref<8xi32>
  return %v6 : i32
}
func.func private @f4_52(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %y : i32
  %v2 = arith.muli %x, %v1 : i32
  %v3 = arith.andi %v2, %y : i32
  %v4 = arith.muli %y, %x : i32
  return %v4 : i32
}
func.func private @f4_53(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = arith.addi %x, %v2 : i32
  %v4 = memref.get_global @table1 : memref<8xi32>
  %v5 = arith.constant 5 : index
  %v6 = memref.load %v4[%v5] : memref<8xi32>
  return %v6 : i32
}
func.func private @f4_54(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.andi %y, %y : i32
  %v3 = arith.addi %x, %x : i32
  return %v3 : i32
}
func.func private @f4_55(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.ori %y, %y : i32
  %v3 = arith.subi %y, %x : i32
  %v4 = arith.addi %v1, %y : i32
  %v5 = arith.addi %x, %y : i32
  return %v5 : i32
}
func.func private @f4_56(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.ori %v1, %y : i32
  %v3 = arith.muli %x, %v1 : i32
  %v4 = arith.andi %y, %x : i32
  return %v4 : i32
}
func.func private @f4_57(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.ori %y, %y : i32
  %v3 = arith.andi %x, %y : i32
  %v4 = arith.addi %x, %v1 : i32
  %v5 = arith.muli %v2, %v1 : i32
  return %v5 : i32
}
func.func private @f4_58(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.muli %y, %v1 : i32
  %v3 = arith.muli %y, %x : i32
  %v4 = arith.muli %v3, %v3 : i32
  return %v4 : i32
}
func.func private @f4_59(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.ori %v1, %y : i32
  %v3 = arith.addi %x, %v1 : i32
  return %v3 : i32
}
func.func private @f4_60(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.andi %v1, %y : i32
  %v3 = arith.andi %v2, %v2 : i32
  %v4 = arith.subi %v1, %v2 : i32
  %v5 = arith.andi %x, %v4 : i32
  return %v5 : i32
}
func.func private @f4_61(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = arith.andi %x, %x : i32
  %v4 = arith.addi %v2, %v3 : i32
  %v5 = arith.xori %v3, %v1 : i32
  return %v5 : i32
}
func.func private @f4_62(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.muli %y, %x : i32
  %v3 = arith.ori %y, %x : i32
  %v4 = arith.xori %v1, %v1 : i32
  %v5 = arith.muli %x, %y : i32
  return %v5 : i32
}
func.func private @f4_63(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %x : i32
  %v2 = arith.muli %x, %y : i32
  %v3 = arith.subi %v1, %x : i32
  %v4 = arith.andi %v3, %v2 : i32
  return %v4 : i32
}
func.func private @f4_64(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.subi %v1, %x : i32
  %v3 = arith.subi %y, %v1 : i32
  %v4 = arith.subi %v1, %v1 : i32
  %v5 = arith.muli %v4, %x : i32
  return %v5 : i32
}
func.func private @f4_65(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %x : i32
  %v2 = arith.muli %x, %y : i32
  %v3 = arith.subi %v1, %y : i32
  %v4 = arith.xori %v3, %x : i32
  return %v4 : i32
}
func.func private @f4_66(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.addi %x, %y : i32
  %v3 = arith.muli %x, %v1 : i32
  %v4 = arith.andi %x, %v2 : i32
  %v5 = arith.muli %v1, %v4 : i32
  return %v5 : i32
}
func.func private @f4_67(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %x : i32
  %v2 = arith.ori %y, %x : i32
  %v3 = arith.xori %y, %v1 : i32
  return %v3 : i32
}
func.func private @f4_68(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.ori %x, %x : i32
  %v3 = arith.andi %v1, %x : i32
  %v4 = arith.ori %v1, %v3 : i32
  %v5 = arith.subi %v1, %y : i32
  return %v5 : i32
}
func.func private @f4_69(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.muli %y, %x : i32
  %v3 = memref.get_global @table3 : memref<8xi32>
  %v4 = arith.constant 7 : index
  %v5 = memref.load %v3[%v4] : memref<8xi32>
  return %v5 : i32
}
func.func private @f4_70(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.xori %y, %y : i32
  %v3 = arith.ori %v2, %y : i32
  return %v3 : i32
}
func.func private @f4_71(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.subi %y, %x : i32
  %v3 = arith.subi %x, %v2 : i32
  %v4 = arith.addi %v3, %x : i32
  return %v4 : i32
}
func.func private @f4_72(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.addi %y, %x : i32
  %v3 = arith.muli %y, %v1 : i32
  %v4 = arith.muli %y, %v2 : i32
  %v5 = memref.get_global @table4 : memref<8xi32>
  %v6 = arith.constant 3 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  return %v7 : i32
}
func.func private @f4_73(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.xori %y, %y : i32
  %v3 = arith.addi %v2, %y : i32
  %v4 = memref.get_global @table7 : memref<8xi32>
  %v5 = arith.constant 0 : index
  %v6 = memref.load %v4[%v5] : memref<8xi32>
  return %v6 : i32
}
func.func private @f4_74(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.subi %v2, %x : i32
  %v4 = arith.xori %v1, %x : i32
  %v5 = arith.muli %v3, %v4 : i32
  return %v5 : i32
}
func.func private @f4_75(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.ori %x, %y : i32
  %v3 = arith.andi %v2, %v1 : i32
  return %v3 : i32
}
func.func private @f4_76(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.subi %y, %x : i32
  %v3 = arith.ori %x, %v2 : i32
  %v4 = arith.andi %y, %v2 : i32
  %v5 = arith.andi %v1, %v4 : i32
  return %v5 : i32
}
func.func private @f4_77(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.andi %y, %x : i32
  %v3 = arith.addi %v1, %v1 : i32
  %v4 = arith.xori %v3, %y : i32
  return %v4 : i32
}
func.func private @f4_78(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.addi %x, %y : i32
  return %v2 : i32
}
func.func private @f4_79(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.subi %v1, %v1 : i32
  %v3 = arith.addi %y, %v2 : i32
  return %v3 : i32
}
func.func private @f4_80(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.addi %v1, %y : i32
  %v3 = arith.subi %v1, %v1 : i32
  %v4 = arith.muli %v1, %v3 : i32
  %v5 = memref.get_global @table1 : memref<8xi32>
  %v6 = arith.constant 5 : index
  %v7 = memref.load %v5[%v6] : memref<8xi32>
  return %v7 : i32
}
func.func private @f4_81(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.muli %v1, %x : i32
  return %v2 : i32
}
func.func private @f4_82(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %x : i32
  %v2 = arith.muli %x, %x : i32
  %v3 = arith.muli %v1, %y : i32
  %v4 = arith.subi %v2, %v2 : i32
  return %v4 : i32
}
func.func private @f4_83(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.addi %x, %v1 : i32
  return %v2 : i32
}
func.func private @f4_84(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.andi %y, %y : i32
  %v3 = arith.xori %x, %y : i32
  %v4 = arith.subi %v2, %v2 : i32
  %v5 = arith.addi %x, %v4 : i32
  return %v5 : i32
}
func.func private @f4_85(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.xori %x, %y : i32
  %v3 = arith.ori %v1, %v1 : i32
  return %v3 : i32
}
func.func private @f4_86(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %x : i32
  %v2 = arith.addi %x, %y : i32
  %v3 = arith.xori %x, %x : i32
  return %v3 : i32
}
func.func private @f4_87(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %x, %y : i32
  %v2 = arith.addi %y, %x : i32
  %v3 = arith.subi %x, %v1 : i32
  return %v3 : i32
}
func.func private @f4_88(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.xori %x, %x : i32
  %v3 = arith.xori %v1, %v1 : i32
  return %v3 : i32
}
func.func private @f4_89(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.addi %y, %y : i32
  return %v2 : i32
}
func.func private @f4_90(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.andi %v1, %y : i32
  %v3 = arith.subi %x, %v2 : i32
  return %v3 : i32
}
func.func private @f4_91(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.muli %y, %v1 : i32
  %v3 = arith.xori %v1, %v2 : i32
  return %v3 : i32
}
func.func private @f4_92(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %y : i32
  %v2 = arith.muli %v1, %x : i32
  return %v2 : i32
}
func.func private @f4_93(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.muli %x, %x : i32
  return %v2 : i32
}
func.func private @f4_94(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.ori %v1, %x : i32
  %v3 = arith.ori %x, %x : i32
  %v4 = arith.ori %v3, %v1 : i32
  return %v4 : i32
}
func.func private @f4_95(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %x, %y : i32
  %v2 = arith.addi %x, %v1 : i32
  %v3 = arith.andi %v1, %y : i32
  %v4 = arith.xori %x, %v2 : i32
  %v5 = arith.muli %v4, %x : i32
  return %v5 : i32
}
func.func private @f4_96(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %x, %x : i32
  %v2 = arith.addi %v1, %v1 : i32
  return %v2 : i32
}
func.func private @f4_97(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.addi %v1, %y : i32
  %v3 = arith.addi %v2, %y : i32
  return %v3 : i32
}
func.func private @f4_98(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.muli %y, %x : i32
  %v3 = arith.andi %v1, %y : i32
  %v4 = arith.addi %x, %v1 : i32
  %v5 = arith.andi %v4, %y : i32
  return %v5 : i32
}
func.func private @f4_99(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.addi %y, %v1 : i32
  %v3 = arith.andi %x, %v2 : i32
  %v4 = arith.ori %v2, %x : i32
  %v5 = arith.subi %v1, %v2 : i32
  return %v5 : i32
}
func.func private @f4_100(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %y : i32
  %v2 = arith.addi %x, %y : i32
  %v3 = arith.andi %v2, %x : i32
  %v4 = arith.subi %v1, %v1 : i32
  %v5 = arith.andi %x, %v3 : i32
  return %v5 : i32
}
func.func private @f4_101(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.xori %x, %y : i32
  %v3 = arith.subi %y, %v2 : i32
  %v4 = arith.subi %v1, %y : i32
  %v5 = arith.muli %v4, %v2 : i32
  return %v5 : i32
}
func.func private @f4_102(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %y : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = arith.xori %v1, %y : i32
  return %v3 : i32
}
func.func private @f4_103(%x: i32, %y: i32) -> i32 {
  %v1 = arith.addi %y, %y : i32
  %v2 = arith.andi %x, %v1 : i32
  return %v2 : i32
}
func.func private @f4_104(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.xori %x, %y : i32
  return %v2 : i32
}
func.func private @f4_105(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = arith.addi %v1, %y : i32
  %v4 = arith.xori %v2, %y : i32
  return %v4 : i32
}
func.func private @f4_106(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %x, %x : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.addi %v1, %y : i32
  %v4 = arith.muli %v3, %v1 : i32
  return %v4 : i32
}
func.func private @f4_107(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %x, %y : i32
  %v2 = arith.andi %x, %y : i32
  %v3 = arith.subi %v1, %x : i32
  %v4 = arith.subi %x, %v2 : i32
  return %v4 : i32
}
func.func private @f4_108(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.xori %x, %v1 : i32
  %v3 = arith.ori %x, %x : i32
  %v4 = arith.ori %v3, %v1 : i32
  %v5 = arith.muli %v2, %v2 : i32
  return %v5 : i32
}
func.func private @f4_109(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.andi %v1, %y : i32
  %v3 = arith.subi %y, %x : i32
  return %v3 : i32
}
func.func private @f4_110(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %x : i32
  %v2 = arith.subi %x, %x : i32
  %v3 = arith.ori %x, %y : i32
  %v4 = arith.andi %v2, %v1 : i32
  %v5 = arith.addi %v2, %v4 : i32
  return %v5 : i32
}
func.func private @f4_111(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %y : i32
  %v2 = arith.addi %y, %y : i32
  %v3 = arith.addi %v1, %v2 : i32
  %v4 = arith.andi %x, %v2 : i32
  %v5 = arith.ori %y, %v3 : i32
  return %v5 : i32
}
func.func private @f4_112(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.addi %v1, %v1 : i32
  %v3 = arith.subi %v2, %y : i32
  %v4 = arith.ori %v3, %v2 : i32
  %v5 = arith.muli %v2, %y : i32
  return %v5 : i32
}
func.func private @f4_113(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %x, %y : i32
  %v2 = arith.addi %x, %y : i32
  %v3 = arith.ori %v1, %x : i32
  %v4 = arith.subi %v3, %v3 : i32
  return %v4 : i32
}
func.func private @f4_114(%x: i32, %y: i32) -> i32 {
  %v1 = arith.subi %y, %x : i32
  %v2 = arith.muli %y, %v1 : i32
  %v3 = arith.addi %y, %x : i32
  %v4 = arith.ori %y, %v1 : i32
  %v5 = arith.muli %v4, %v3 : i32
  return %v5 : i32
}
func.func private @f4_115(%x: i32, %y: i32) -> i32 {
  %v1 = arith.muli %y, %x : i32
  %v2 = arith.andi %x, %x : i32
  %v3 = arith.subi %v1, %v2 : i32
  %v4 = arith.addi %x, %x : i32
  return %v4 : i32
}
func.func private @f4_116(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.xori %x, %v1 : i32
  %v3 = arith.muli %y, %x : i32
  %v4 = arith.andi %x, %v1 : i32
  %v5 = arith.addi %v1, %v1 : i32
  return %v5 : i32
}
func.func private @f4_117(%x: i32, %y: i32) -> i32 {
  %v1 = arith.ori %y, %y : i32
  %v2 = arith.ori %y, %v1 : i32
  %v3 = arith.subi %v1, %y : i32
  %v4 = arith.muli %v3, %v1 : i32
  %v5 = arith.ori %v3, %y : i32
  return %v5 : i32
}
func.func private @f4_118(%x: i32, %y: i32) -> i32 {
  %v1 = arith.andi %y, %x : i32
  %v2 = arith.andi %y, %v1 : i32
  %v3 = arith.ori %y, %v1 : i32
  return %v3 : i32
}
func.func private @f4_119(%x: i32, %y: i32) -> i32 {
  %v1 = arith.xori %y, %y : i32
  %v2 = arith.addi %x, %v1 : i32
  %v3 = arith.ori %v1, %y : i32
  return %v3 : i32
}
