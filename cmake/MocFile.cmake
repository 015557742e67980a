# SPDX-License-Identifier: MIT
# Every source that has moc output includes it, so the file AUTOMOC adds
# beside them in each target is empty; a precompiled header takes seconds
# only to load, more than all else in that file, and it is compiled without.
function(vexlo_moc_file_without_pch target)
  get_target_property(directory ${target} BINARY_DIR)
  set_source_files_properties(${directory}/${target}_autogen/mocs_compilation.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
