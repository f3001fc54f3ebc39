# The phone page of the browser build: web/'s files copied beside the module (varnok.js, .wasm,
# .data), the icons drawn from the game's SVG, and a gzip copy of every file ("<file>.gz", what
# varnok-server sends to browsers that take gzip). Nothing of it is kept in the sources.
#
#   varnok_add_web_page(<module target> <output folder>)
#
# VARNOK_ICON_TOOL names a varnok-icons built for this machine (the normal tree's); without it the
# page has only the SVG icon, which browsers without SVG icons do not install.
set(VARNOK_ICON_TOOL "" CACHE FILEPATH "varnok-icons of a native build, to draw the page's PNG icons")
# The page's JavaScript that is linked into the module rather than copied.
set(VARNOK_WEB_PRE_JS ${PROJECT_SOURCE_DIR}/web/storage.pre.js)

function(varnok_add_web_page module out)
  find_program(VARNOK_GZIP gzip REQUIRED)
  set(page_files index.html page.css page.js sw.js manifest.webmanifest)
  set(outputs)
  foreach(name IN LISTS page_files)
    add_custom_command(OUTPUT ${out}/${name} ${out}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${name} ${out}/${name}
      COMMAND ${VARNOK_GZIP} -9 -n -k -f ${out}/${name}
      DEPENDS ${PROJECT_SOURCE_DIR}/web/${name} VERBATIM)
    list(APPEND outputs ${out}/${name})
  endforeach()
  set(svg ${PROJECT_SOURCE_DIR}/assets/art/ui/app-icon.svg)
  add_custom_command(OUTPUT ${out}/app-icon.svg ${out}/app-icon.svg.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${svg} ${out}/app-icon.svg
    COMMAND ${VARNOK_GZIP} -9 -n -k -f ${out}/app-icon.svg
    DEPENDS ${svg} VERBATIM)
  list(APPEND outputs ${out}/app-icon.svg)
  if(VARNOK_ICON_TOOL)
    set(drawn ${CMAKE_CURRENT_BINARY_DIR}/web-icons)
    add_custom_command(OUTPUT ${out}/icon-192.png ${out}/icon-512.png
      COMMAND ${VARNOK_ICON_TOOL} ${svg} ${drawn} 192 512
      COMMAND ${CMAKE_COMMAND} -E copy ${drawn}/192x192/apps/varnok.png ${out}/icon-192.png
      COMMAND ${CMAKE_COMMAND} -E copy ${drawn}/512x512/apps/varnok.png ${out}/icon-512.png
      DEPENDS ${svg} ${VARNOK_ICON_TOOL} VERBATIM)
    list(APPEND outputs ${out}/icon-192.png ${out}/icon-512.png)
  endif()
  add_custom_target(varnok_web_page ALL DEPENDS ${outputs})
  add_dependencies(${module} varnok_web_page)

  # The module's own files, compressed once they are linked.
  add_custom_command(TARGET ${module} POST_BUILD
    COMMAND ${VARNOK_GZIP} -9 -n -k -f ${out}/varnok.js ${out}/varnok.wasm ${out}/varnok.data
    VERBATIM)
  # The storage script is part of the module: a change to it links the module again.
  set_property(TARGET ${module} APPEND PROPERTY LINK_DEPENDS ${VARNOK_WEB_PRE_JS})
  target_link_options(${module} PRIVATE "SHELL:--pre-js ${VARNOK_WEB_PRE_JS}")
endfunction()
