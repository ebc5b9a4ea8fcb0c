# Each library sees the headers of what it links and nothing else, so that the
# layers' bounds are held by the build: `game/` cannot include a platform
# header, the image control cannot include a backend's.
#
# Sources include headers by their path from the source root
# ("platform/gdi/dc.h", "game/rules.h"), so putting the source root on an
# include path would show every header to everyone. Instead each library
# publishes its own folder under a folder of its own in the build tree: a
# symbolic link include/<target>/<folder> -> <source root>/<folder>, on the
# target's PUBLIC include path. A target that does not link the library, nor
# a library that links it publicly, has no include path on which that
# library's headers resolve.
function(grendax_publish_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
