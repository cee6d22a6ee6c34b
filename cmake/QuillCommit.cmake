# The commit a build is made from, read when the build is configured.
#
# quill_source_commit(<var> <source_dir>) sets <var> to the abbreviated hash of HEAD when
# <source_dir> is the top of a git checkout, and to "unknown" otherwise: without git, for a source
# tarball, and for a tarball unpacked inside some other checkout (whose commit says nothing about
# these sources). Nothing is fetched; a failing git only means "unknown".
#
# quill_commit_inputs(<var> <source_dir>) lists the files of the checkout that change when HEAD
# moves (a commit, a checkout). The build configures again when one of them changes, so the hash
# baked into the binaries does not go stale between configures.

function(quill_source_commit var source_dir)
  set(${var} "unknown" PARENT_SCOPE)
  find_program(QUILL_GIT git)
  if(NOT QUILL_GIT)
    return()
  endif()
  execute_process(COMMAND "${QUILL_GIT}" -C "${source_dir}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed)
    return()
  endif()
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${source_dir}" source)
  if(NOT top STREQUAL source)
    return()
  endif()
  execute_process(COMMAND "${QUILL_GIT}" -C "${source_dir}" rev-parse --short=12 --verify -q HEAD
    OUTPUT_VARIABLE commit RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # A fresh repository has no HEAD commit yet.
  if(failed OR NOT commit MATCHES "^[0-9a-f]+$")
    return()
  endif()
  set(${var} "${commit}" PARENT_SCOPE)
endfunction()

function(quill_commit_inputs var source_dir)
  set(inputs "")
  find_program(QUILL_GIT git)
  if(QUILL_GIT)
    # HEAD names the branch (or holds the hash when detached) and its log grows on every move; the
    # branch's own file changes on a commit. In a worktree HEAD is its own and the branches are
    # shared: --git-path finds each where it is.
    execute_process(COMMAND "${QUILL_GIT}" -C "${source_dir}" symbolic-ref -q HEAD
      OUTPUT_VARIABLE ref OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(paths HEAD logs/HEAD packed-refs)
    if(ref)
      list(APPEND paths "${ref}")
    endif()
    foreach(path ${paths})
      execute_process(COMMAND "${QUILL_GIT}" -C "${source_dir}" rev-parse --path-format=absolute
          --git-path "${path}"
        OUTPUT_VARIABLE file RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      # Only files that exist: a missing input would make every build configure again.
      if(NOT failed AND EXISTS "${file}")
        list(APPEND inputs "${file}")
      endif()
    endforeach()
  endif()
  set(${var} "${inputs}" PARENT_SCOPE)
endfunction()
