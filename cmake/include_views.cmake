# Include views: a folder in the build tree per layer, holding symbolic links to exactly the source
# folders that layer may include from. vx_include_view(NAME folder...) makes
# ${CMAKE_BINARY_DIR}/include/NAME/<folder> -> src/<folder> for each folder and sets VX_VIEW_NAME
# to the view's path, for target_include_directories. A folder that does not exist stops the
# configure: a missing piece of the house is an error, not a target quietly left out.
function(vx_include_view name)
  set(view ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${view})
  foreach(folder ${ARGN})
    set(source ${CMAKE_SOURCE_DIR}/src/${folder})
    if(NOT IS_DIRECTORY ${source})
      message(FATAL_ERROR "The include view '${name}' needs the folder src/${folder}, which does not exist.")
    endif()
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${view}/${folder} SYMBOLIC)
  endforeach()
  set(VX_VIEW_${name} ${view} PARENT_SCOPE)
endfunction()
