// Asking ezdxf (tests/host_objects/ezdxf_check.py) whether a saved drawing holds what a JSON
// description says.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "test_support.h"

namespace zyn::test {

// Runs the ezdxf checker on a saved drawing with the JSON description; its verdict.
inline ::testing::AssertionResult ezdxfFinds(const std::string& saved, const std::string& description,
                                             const TempDir& dir) {
  if (std::string(ZYN_EZDXF_PYTHON).empty())
    return ::testing::AssertionFailure() << "no Python that imports ezdxf (install python3-ezdxf)";
  std::string file = (dir / "expect.json").string();
  std::ofstream(file) << description;
  std::string command = std::string(ZYN_EZDXF_PYTHON) + " " + ZYN_SOURCE_DIR +
                        "/tests/host_objects/ezdxf_check.py " + saved + " " + file;
  if (std::system(command.c_str()) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "ezdxf disagrees with " << description;
}

}  // namespace zyn::test
