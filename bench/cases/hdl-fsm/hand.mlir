"hdl.design"() ({
  "hdl.module"() ({
    "hdl.switch"()[^bb1] : () -> ()
  ^bb1(%0: i8):
    %1 = "hdl.mul"(%0, %0) : (i8, i8) -> i8
    "hdl.halt"() : () -> ()
  }) : () -> ()
  "hdl.end"() : () -> ()
}) : () -> ()
