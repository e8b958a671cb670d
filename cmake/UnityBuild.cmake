# Batched compilation: a target's own .cpp files are compiled a batch at a time, each batch one
# generated file that includes them, so that the headers and template instantiations they share
# (Qt, QCoro, the JSON library, the state variants) are compiled once per batch instead of once
# per file. On a two-core machine this is most of the build's time.
#
# The batch files include the sources by paths relative to themselves, so a clone of the
# repository elsewhere on the machine writes the very same files and the compiler cache serves
# it. A file can stay on its own with the source property KELVORA_UNITY_SKIP.
option(KELVORA_UNITY_BUILD "Compile each target's sources in batches" ON)
set(KELVORA_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per batch of the batched compilation")

function(kelvora_unity target)
  if(NOT KELVORA_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BATCH_SIZE" "")
  set(size ${KELVORA_UNITY_BATCH_SIZE})
  if(arg_BATCH_SIZE)
    set(size ${arg_BATCH_SIZE})
  endif()

  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    get_source_file_property(skip "${source}" KELVORA_UNITY_SKIP)
    get_source_file_property(generated "${source}" GENERATED)
    # Only the repository's own files: generated ones differ between clones.
    if(skip OR generated OR NOT source MATCHES "^${CMAKE_SOURCE_DIR}/")
      continue()
    endif()
    list(APPEND batched "${source}")
  endforeach()
  list(SORT batched)
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  set(index 0)
  set(in_batch 0)
  set(content "")
  set(batch_files)
  foreach(source ${batched})
    file(RELATIVE_PATH relative "${folder}" "${source}")
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL size)
      file(CONFIGURE OUTPUT "${folder}/batch_${index}.cpp" CONTENT "${content}")
      list(APPEND batch_files "${folder}/batch_${index}.cpp")
      math(EXPR index "${index} + 1")
      set(in_batch 0)
      set(content "")
    endif()
  endforeach()
  if(in_batch GREATER 0)
    file(CONFIGURE OUTPUT "${folder}/batch_${index}.cpp" CONTENT "${content}")
    list(APPEND batch_files "${folder}/batch_${index}.cpp")
  endif()

  # The sources stay in the target (the editor and automoc still see them) but are not compiled
  # on their own.
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batch_files})
  # A type from a file's anonymous namespace inside a template of a header looks, in a batch, as if
  # the header used it: the warning is about the batching, not the code.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
