# Writes OUT, the header that gives every program the same version: the project's, and the
# commit when the sources are a git checkout. Run at every build, so that the commit stays the
# one built; the file is rewritten only when it changes, so that nothing recompiles needlessly.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(commit "")
  endif()
endif()
set(text "// Made by the build from the project's version and the checkout; not to be edited.
#pragma once

namespace Orvane {
inline constexpr char kVersion[] = \"${VERSION}\";
// The commit built, or empty outside a git checkout.
inline constexpr char kCommit[] = \"${commit}\";
}  // namespace Orvane
")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
