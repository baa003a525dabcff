#===- KelvoReduceOptions.cmake - Compiler settings shared by all targets --===#

# Compiles a target like LLVM itself: no RTTI, no exceptions, warnings on.
function(kelvo_set_llvm_style target)
  target_compile_options(${target} PRIVATE -fno-rtti -fno-exceptions
                         -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Links a target against the one shared copy of LLVM and MLIR. Shared
# libraries must resolve every symbol when they are linked.
function(kelvo_link_mlir target)
  target_link_libraries(${target} PUBLIC MLIR LLVM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

option(KELVO_ENABLE_SANITIZERS
       "Instrument the build with AddressSanitizer and UBSan" OFF)
if(KELVO_ENABLE_SANITIZERS)
  # vptr checks need RTTI, which the code is built without.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
