#===- KelvoReduceOptions.cmake - Compiler settings shared by all targets --===#

# RTTI follows the LLVM found, as MLIR-based projects do: a user's code
# derives from the exported classes and is built with the compiler's defaults,
# which need the classes' type information when LLVM has it too.
if(LLVM_ENABLE_RTTI)
  set(KELVO_RTTI_FLAGS "")
else()
  set(KELVO_RTTI_FLAGS -fno-rtti)
endif()
message(STATUS "Building with RTTI: ${LLVM_ENABLE_RTTI}")

# Compiles a target like LLVM itself: no exceptions, RTTI as LLVM, warnings
# on.
function(kelvo_set_llvm_style target)
  target_compile_options(${target} PRIVATE ${KELVO_RTTI_FLAGS} -fno-exceptions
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
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  # UBSan's vptr check reads the type information that a build without RTTI
  # lacks.
  if(NOT LLVM_ENABLE_RTTI)
    add_compile_options(-fno-sanitize=vptr)
  endif()
  add_link_options(-fsanitize=address,undefined)
  # GCC's flow analysis loses track of what AddressSanitizer's instrumentation
  # initialises, and takes members of LLVM's own json::Value and DenseMap for
  # maybe uninitialised; the build without sanitizers keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
