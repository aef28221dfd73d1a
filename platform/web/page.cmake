# The page: tivrel-intro.js and tivrel-intro.wasm with index.html, page.js and the icon beside
# them, all in INTRO_PAGE_DIR (the build tree's page/ unless given), ready to be served as they
# stand; and the same page as one file, tivrel-intro.html, that plays opened from disk.
set(INTRO_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page's files go")
# A program as a module for a page: created by the page's script with `factory`(module).
function(make_page_module target factory)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sMODULARIZE=1 -sEXPORT_NAME=${factory} -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFILESYSTEM=0)
endfunction()
set_target_properties(tivrel-intro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${INTRO_PAGE_DIR})
make_page_module(tivrel-intro createTivrelIntro)
set(PAGE_FILES index.html page.js favicon.png)
foreach(page_file ${PAGE_FILES})
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/${page_file} ${INTRO_PAGE_DIR}/${page_file} COPYONLY)
endforeach()
list(TRANSFORM PAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/platform/web/)
find_program(NODE_EXECUTABLE node REQUIRED)
add_custom_command(OUTPUT ${INTRO_PAGE_DIR}/tivrel-intro.html
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/platform/web/one_file.mjs ${CMAKE_SOURCE_DIR}/platform/web
    ${INTRO_PAGE_DIR} ${INTRO_PAGE_DIR}/tivrel-intro.html
  DEPENDS tivrel-intro ${CMAKE_SOURCE_DIR}/platform/web/one_file.mjs ${PAGE_FILES}
  VERBATIM)
add_custom_target(tivrel-intro-one-file ALL DEPENDS ${INTRO_PAGE_DIR}/tivrel-intro.html)
