# The page: tivrel-intro.js and tivrel-intro.wasm with index.html, page.js, the icon and the
# link preview's picture beside them, all in INTRO_PAGE_DIR (the build tree's page/ unless
# given), ready to be served as they stand; and the same page as one file, tivrel-intro.html,
# that plays opened from disk.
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
set(PAGE_FILES page.js favicon.png preview.png)
foreach(page_file ${PAGE_FILES})
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/${page_file} ${INTRO_PAGE_DIR}/${page_file} COPYONLY)
endforeach()
list(TRANSFORM PAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/platform/web/)
find_program(NODE_EXECUTABLE node REQUIRED)

# index.html takes the picture's size and the credits' place from the intro's own headers,
# through a small program run by node at build time.
set(INTRO_PAGE_ADDRESS "" CACHE STRING
  "The address the page is published at, such as https://tivrel.example/intro/: link previews need whole addresses")
add_executable(screen_facts ${CMAKE_SOURCE_DIR}/platform/web/screen_facts/screen_facts.cpp)
target_include_directories(screen_facts PRIVATE ${CMAKE_SOURCE_DIR})
# As plain JavaScript: node runs it without fetching a second file.
target_link_options(screen_facts PRIVATE -sENVIRONMENT=node -sFILESYSTEM=0 -sWASM=0)
add_custom_command(OUTPUT ${INTRO_PAGE_DIR}/index.html
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/platform/web/write_index.mjs ${CMAKE_SOURCE_DIR}/platform/web/index.html
    $<TARGET_FILE:screen_facts> ${INTRO_PAGE_DIR}/index.html ${INTRO_PAGE_ADDRESS}
  DEPENDS screen_facts ${CMAKE_SOURCE_DIR}/platform/web/write_index.mjs ${CMAKE_SOURCE_DIR}/platform/web/index.html
  VERBATIM)

add_custom_command(OUTPUT ${INTRO_PAGE_DIR}/tivrel-intro.html
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/platform/web/one_file.mjs ${CMAKE_SOURCE_DIR}/platform/web
    ${INTRO_PAGE_DIR} ${INTRO_PAGE_DIR}/tivrel-intro.html
  DEPENDS tivrel-intro ${INTRO_PAGE_DIR}/index.html ${CMAKE_SOURCE_DIR}/platform/web/one_file.mjs ${PAGE_FILES}
  VERBATIM)
add_custom_target(tivrel-intro-page ALL DEPENDS ${INTRO_PAGE_DIR}/index.html ${INTRO_PAGE_DIR}/tivrel-intro.html)
