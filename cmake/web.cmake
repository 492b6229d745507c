# The browser build, configured by the "web" preset with Emscripten's toolchain: the same
# sources as the desktop, WebAssembly out. web/build_libraries.sh builds the C libraries from
# Debian's sources into GLIMMER_WEB_LIBS; the desktop build draws the art and synthesises the
# sounds, and GLIMMER_WEB_ASSETS names its assets folder.
set(GLIMMER_WEB_LIBS "" CACHE PATH "The prefix web/build_libraries.sh printed")
set(GLIMMER_WEB_ASSETS "" CACHE PATH "A desktop build's assets folder")
set(GLIMMER_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The Chinese font cut down for the page")
if(NOT IS_DIRECTORY "${GLIMMER_WEB_LIBS}" OR NOT IS_DIRECTORY "${GLIMMER_WEB_ASSETS}")
    message(FATAL_ERROR "the web build needs GLIMMER_WEB_LIBS and GLIMMER_WEB_ASSETS (./dev web sets them)")
endif()

# SDL2_image's config asks for libpng even when stb_image decodes its PNGs, as it does here.
add_library(PNG::PNG INTERFACE IMPORTED)
# The libraries are static here, and their configs name them so: the desktop's names lead there.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
    find_package(${lib} CONFIG REQUIRED)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
endforeach()

# WebAssembly's 128-bit SIMD: the compiler runs the frame's byte and pixel loops (the light
# map's, the rasteriser's) many at a time, as it does with SSE on the desktop. The page then
# needs a browser that has it (Chrome and Edge 91, Firefox 89, Safari 16.4 on).
add_compile_options(-msimd128)
add_link_options(-msimd128)
# The game throws and catches (the save codec, the level reader).
add_compile_options(-fexceptions)
# Its libc++ has coroutines only as <experimental/coroutine> (engine/loop/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# CGAL and Boost are header-only. They come from the host's /usr/include through a folder of
# links, so that none of the host's C headers goes before Emscripten's own. Without GMP, CGAL's
# exact predicates run on its own number types.
set(GLIMMER_HOST_HEADERS ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${GLIMMER_HOST_HEADERS})
foreach(dir CGAL boost)
    if(NOT EXISTS ${GLIMMER_HOST_HEADERS}/${dir})
        file(CREATE_LINK /usr/include/${dir} ${GLIMMER_HOST_HEADERS}/${dir} SYMBOLIC)
    endif()
endforeach()
add_library(CGAL::CGAL INTERFACE IMPORTED)
target_include_directories(CGAL::CGAL SYSTEM INTERFACE ${GLIMMER_HOST_HEADERS})
target_compile_definitions(CGAL::CGAL INTERFACE CGAL_DISABLE_GMP CGAL_ALWAYS_ROUND_TO_NEAREST)

add_library(polyclipping STATIC IMPORTED)
set_target_properties(polyclipping PROPERTIES
    IMPORTED_LOCATION ${GLIMMER_WEB_LIBS}/lib/libpolyclipping.a
    INTERFACE_INCLUDE_DIRECTORIES ${GLIMMER_WEB_LIBS}/include)

# What the page ships under /assets: the desktop's assets with the music as Ogg Vorbis, and
# the font cut to the characters the game shows.
set(WEB_STAGE ${CMAKE_BINARY_DIR}/stage)
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/*.txt
    ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h
    ${CMAKE_SOURCE_DIR}/ui/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.h
    ${CMAKE_SOURCE_DIR}/level/*.cpp ${CMAKE_SOURCE_DIR}/hero/*.cpp
    ${CMAKE_SOURCE_DIR}/environment/*.cpp ${CMAKE_SOURCE_DIR}/pledge/*.cpp
    ${CMAKE_SOURCE_DIR}/core/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.cpp
    ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js)
# Debian's Python, which has Debian's fontTools (python3-fonttools), before any other.
find_program(WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(WEB_PYTHON python3 REQUIRED)
find_program(OGGENC oggenc REQUIRED)
add_custom_command(OUTPUT ${WEB_STAGE}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_STAGE}/assets ${WEB_STAGE}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${GLIMMER_WEB_ASSETS} ${WEB_STAGE}/assets
    COMMAND ${CMAKE_COMMAND} -E rm -f ${WEB_STAGE}/assets/bgm.wav
    COMMAND ${OGGENC} --quiet -q 3 -o ${WEB_STAGE}/assets/bgm.ogg ${GLIMMER_WEB_ASSETS}/bgm.wav
    COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/web/cut_font.py
        --font ${GLIMMER_WEB_FONT} --out ${WEB_STAGE}/fonts/glimmer.ttf ${WEB_TEXT_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${WEB_STAGE}/stamp
    DEPENDS ${WEB_TEXT_SOURCES} ${GLIMMER_WEB_ASSETS}/sprites/manifest.txt
        ${GLIMMER_WEB_ASSETS}/bgm.wav ${CMAKE_SOURCE_DIR}/web/cut_font.py
    COMMENT "Staging the page's assets: Ogg music, the cut font"
    VERBATIM)
add_custom_target(glimmer_web_stage DEPENDS ${WEB_STAGE}/stamp)

# The page (glimmer.html with its script, wasm and data) and glimmer_node.js, the same
# program for node, which reads the host's files as they are (the replays of the tests).
function(glimmer_web_programs)
    set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
        # SDL's audio resumes the page's sound on the first touch or key with these.
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json)
    # The programs for node read the host's files as they are.
    set(node ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    set_target_properties(glimmer PROPERTIES SUFFIX ".html")
    add_dependencies(glimmer glimmer_web_stage)
    target_link_options(glimmer PRIVATE ${common} -sENVIRONMENT=web -lidbfs.js
        -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
        "SHELL:--preload-file ${WEB_STAGE}/assets@/assets"
        "SHELL:--preload-file ${WEB_STAGE}/fonts@/fonts"
        "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/page.html" -sMINIFY_HTML=0
        "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js")
    set_property(TARGET glimmer APPEND PROPERTY LINK_DEPENDS
        ${CMAKE_SOURCE_DIR}/web/page.html ${CMAKE_SOURCE_DIR}/web/storage.js ${WEB_STAGE}/stamp)

    add_executable(glimmer_node ${CMAKE_SOURCE_DIR}/app/main.cpp)
    target_link_libraries(glimmer_node PRIVATE glimmer_app SDL2::SDL2main SDL2::SDL2)
    glimmer_warnings(glimmer_node)
    target_link_options(glimmer_node PRIVATE ${node})

    # bench/frame_timer.cpp for node (bench/web_vs_native.sh), over the same art as the page.
    add_library(render_scene STATIC ${CMAKE_SOURCE_DIR}/bench/render_scene.cpp)
    target_link_libraries(render_scene PUBLIC glimmer_app)
    target_compile_definitions(render_scene PRIVATE GLIMMER_ASSETS_DIR="${GLIMMER_WEB_ASSETS}")
    glimmer_warnings(render_scene)
    add_executable(frame_timer_node ${CMAKE_SOURCE_DIR}/bench/frame_timer.cpp)
    target_link_libraries(frame_timer_node PRIVATE render_scene SDL2::SDL2)
    glimmer_warnings(frame_timer_node)
    target_link_options(frame_timer_node PRIVATE ${node})

    # The renderer's own tests for node (./dev web test), on GoogleTest from Debian's sources:
    # the page's loops, its SIMD ones among them, held to the same pictures as the desktop's.
    set(gtest /usr/src/googletest)
    add_library(gtest_web STATIC ${gtest}/googletest/src/gtest-all.cc
        ${gtest}/googletest/src/gtest_main.cc ${gtest}/googlemock/src/gmock-all.cc)
    target_include_directories(gtest_web SYSTEM
        PUBLIC ${gtest}/googletest/include ${gtest}/googlemock/include
        PRIVATE ${gtest}/googletest ${gtest}/googlemock)
    file(GLOB_RECURSE render_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/render/*.cpp)
    # All but the art loader's, which reads a desktop build's assets folder.
    list(FILTER render_tests EXCLUDE REGEX "/sprite_library_test\\.cpp$")
    add_executable(render_tests_node ${render_tests})
    target_include_directories(render_tests_node PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(render_tests_node PRIVATE glimmer_app gtest_web SDL2::SDL2)
    target_link_options(render_tests_node PRIVATE ${node})
endfunction()
