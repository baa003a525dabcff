# -*- Python -*-
# lit configuration of the command-line tests of kelvo-reduce.

import os

import lit.formats

config.name = "kelvo-reduce"
config.test_format = lit.formats.ShTest(execute_external=True)
config.suffixes = [".mlir", ".test"]
config.excludes = ["Inputs"]
config.test_source_root = os.path.join(os.path.dirname(__file__), "lit")
config.test_exec_root = os.path.join(config.kelvo_obj_root, "test", "lit")

# The tools under test first, then LLVM's FileCheck, not, count, split-file
# and mlir-opt.
path = os.path.pathsep.join(
    [config.kelvo_tools_dir, config.llvm_tools_dir, config.environment.get("PATH", "")]
)
config.environment["PATH"] = path + os.path.pathsep + os.environ.get("PATH", "")

# The full profile runs every test; the basic one (`scripts/test.sh basic`,
# which passes --param=kelvo-profile=basic) leaves out those that need a
# Slurm cluster or a browser, whose packages it does not install.
config.kelvo_profile = lit_config.params.get("kelvo-profile", "full")
if config.kelvo_profile not in ("full", "basic"):
    lit_config.fatal("kelvo-profile must be full or basic, not " + config.kelvo_profile)
if config.kelvo_profile == "full":
    config.available_features.add("cluster")

# Candidates of a test go to its own folder, so that a test can check that
# none is left behind.
config.substitutions.append(("%inputs", os.path.join(config.test_source_root, "Inputs")))
config.substitutions.append(("%kelvo_version", config.kelvo_version))
config.substitutions.append(("%llvm_version", config.llvm_version))

# Where the project's shared libraries are built.
config.substitutions.append(
    ("%kelvo_libdir", os.path.join(config.kelvo_obj_root, "src"))
)
