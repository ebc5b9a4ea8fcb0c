# Adds each listed folder that has a CMakeLists.txt, in the order given, so
# that modules can land one at a time without touching their parent.
function(grendax_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
