# Reads the commit of throw-away checkouts the way the build reads its own, and checks that a new
# commit touches one of the files the build watches. -DMODULE=<QuillCommit.cmake> -DWORK=<dir>.
include("${MODULE}")

find_program(GIT git)
if(NOT GIT)
  message("SKIPPED: no git")
  return()
endif()

# The checkouts here must not see the repository the build tree sits in, nor the caller's git.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{GIT_CEILING_DIRECTORIES} "${WORK}")
foreach(variable GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE GIT_OBJECT_DIRECTORY GIT_COMMON_DIR)
  unset(ENV{${variable}})
endforeach()
set(ENV{GIT_CONFIG_NOSYSTEM} 1)
set(ENV{HOME} "${WORK}")

function(git dir)
  execute_process(COMMAND "${GIT}" -C "${dir}" -c user.name=Build -c user.email=build@localhost
      -c init.defaultBranch=main ${ARGN}
    RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "git ${ARGN} in ${dir} failed: ${err}")
  endif()
  set(git_out "${out}" PARENT_SCOPE)
endfunction()

function(expect_commit dir expected why)
  quill_source_commit(commit "${dir}")
  if(NOT commit STREQUAL expected)
    message(SEND_ERROR "${why}: read '${commit}', expected '${expected}'")
  endif()
endfunction()

function(inputs_digest var dir)
  quill_commit_inputs(inputs "${dir}")
  set(digest "")
  foreach(file ${inputs})
    file(SHA1 "${file}" sha)
    string(APPEND digest "${file}=${sha};")
  endforeach()
  set(${var} "${digest}" PARENT_SCOPE)
endfunction()

# Sources that are no checkout at all (a tarball).
file(MAKE_DIRECTORY "${WORK}/tarball")
expect_commit("${WORK}/tarball" unknown "outside any checkout")

# A fresh repository has nothing to name yet.
file(MAKE_DIRECTORY "${WORK}/repo")
git("${WORK}/repo" init -q)
expect_commit("${WORK}/repo" unknown "before the first commit")

git("${WORK}/repo" commit -q --allow-empty -m first)
git("${WORK}/repo" rev-parse --short=12 HEAD)
set(first "${git_out}")
string(LENGTH "${first}" length)
if(NOT first MATCHES "^[0-9a-f]+$" OR NOT length EQUAL 12)
  message(FATAL_ERROR "unexpected hash '${first}'")
endif()
expect_commit("${WORK}/repo" "${first}" "at the top of a checkout")

# Sources unpacked inside some other checkout do not take its commit.
file(MAKE_DIRECTORY "${WORK}/repo/unpacked")
expect_commit("${WORK}/repo/unpacked" unknown "inside another checkout")

# A commit, on a branch and in a linked worktree, changes what the build watches.
inputs_digest(before "${WORK}/repo")
if(before STREQUAL "")
  message(SEND_ERROR "no inputs watched in a checkout")
endif()
git("${WORK}/repo" commit -q --allow-empty -m second)
inputs_digest(after "${WORK}/repo")
if(before STREQUAL after)
  message(SEND_ERROR "a commit changed none of the watched files: ${before}")
endif()
git("${WORK}/repo" rev-parse --short=12 HEAD)
expect_commit("${WORK}/repo" "${git_out}" "after the second commit")

git("${WORK}/repo" worktree add -q -b side "${WORK}/side")
inputs_digest(before "${WORK}/side")
git("${WORK}/side" commit -q --allow-empty -m third)
inputs_digest(after "${WORK}/side")
if(before STREQUAL after)
  message(SEND_ERROR "a commit in a worktree changed none of the watched files: ${before}")
endif()
git("${WORK}/side" rev-parse --short=12 HEAD)
expect_commit("${WORK}/side" "${git_out}" "in a linked worktree")
