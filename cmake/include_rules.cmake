# Only engine/platform may include SDL, its satellites or fontconfig, and only
# engine/platform/sdl itself (with its tests) may include the headers in engine/platform/sdl.
# The game and the program include of the engine only each module's one public header,
# engine/<module>/<module>.h (and main() the platform's entry point).
# The game's folders stand in layers, each including only itself and those below it:
# core <- level <- environment <- hero <- ui, and core <- pledge <- tools; app/ over them all.
# An engine module's detail/ folder is for that module alone (and the tests).
# Run with -DSOURCE_DIR=<the source tree>; fails listing every file that breaks a rule.
cmake_minimum_required(VERSION 3.25)

# The game's layers: what a file in each game folder may include besides the engine. Every
# folder sees the ones below it and none above, so no two folders can need each other.
set(game_layers_core core)
set(game_layers_level core level)
set(game_layers_environment core level environment)
set(game_layers_hero core level environment hero)
set(game_layers_ui core level environment hero ui)
set(game_layers_pledge core pledge)
set(game_layers_tools core pledge tools)
# The program sees the whole game; the level tools (devtools/) are built on the program's scene
# and may include anything of the game.
set(game_layers_app core level environment hero ui pledge tools app)

set(roots app core level hero environment pledge ui tools engine devtools bench fuzz tests assets)
set(bad)
foreach(root IN LISTS roots)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${root}/*.cpp ${SOURCE_DIR}/${root}/*.h ${SOURCE_DIR}/${root}/*.hpp)
    foreach(file IN LISTS files)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
        if(NOT rel MATCHES "^engine/platform/")
            foreach(line IN LISTS includes)
                if(line MATCHES "[<\"](SDL2?/)?SDL[A-Za-z0-9_]*\\.h[>\"]" OR line MATCHES "[<\"]fontconfig/")
                    list(APPEND bad "${rel}: ${line}")
                endif()
            endforeach()
        endif()
        if(rel MATCHES "^(core|level|hero|environment|pledge|ui|tools|app|devtools)/")
            foreach(line IN LISTS includes)
                if(line MATCHES "\"engine/platform/entry_point\\.h\"")
                    continue()
                endif()
                if(line MATCHES "\"engine/([a-z_]+)/([a-z_/]+)\\.h\"")
                    set(module ${CMAKE_MATCH_1})
                    if(NOT CMAKE_MATCH_2 STREQUAL module)
                        list(APPEND bad "${rel}: ${line} (the game includes engine/${module}/${module}.h)")
                    endif()
                endif()
            endforeach()
        endif()
        if(NOT rel MATCHES "^engine/platform/sdl/")
            foreach(line IN LISTS includes)
                if(line MATCHES "engine/platform/sdl/")
                    list(APPEND bad "${rel}: ${line}")
                endif()
            endforeach()
        endif()
        # The game's layers.
        if(rel MATCHES "^(core|level|environment|hero|ui|pledge|tools|app)/")
            set(folder ${CMAKE_MATCH_1})
            foreach(line IN LISTS includes)
                if(line MATCHES "\"[^\"]*\\.\\./")
                    list(APPEND bad "${rel}: ${line} (name the folder from the top of the tree)")
                elseif(line MATCHES "\"(core|level|environment|hero|ui|pledge|tools|app|devtools)/")
                    if(NOT CMAKE_MATCH_1 IN_LIST game_layers_${folder})
                        list(JOIN game_layers_${folder} ", " allowed)
                        list(APPEND bad "${rel}: ${line} (${folder}/ may include ${allowed})")
                    endif()
                endif()
            endforeach()
        endif()
        # An engine module's detail/ is its own: other modules go through its other headers.
        if(rel MATCHES "^engine/([a-z_]+)/" AND NOT rel MATCHES "^engine/[a-z_]+/(.+/)?tests/")
            string(REGEX REPLACE "^engine/([a-z_]+)/.*" "\\1" module ${rel})
            foreach(line IN LISTS includes)
                if(line MATCHES "\"engine/([a-z_]+)/detail/")
                    if(NOT CMAKE_MATCH_1 STREQUAL module)
                        list(APPEND bad "${rel}: ${line} (the inside of engine/${CMAKE_MATCH_1})")
                    endif()
                endif()
            endforeach()
        endif()
    endforeach()
endforeach()
# --- Signals -----------------------------------------------------------------------------
# The game raises and hears signals only through their declarations in core/signals.h: in
# the game's folders only core/signal.h, the typed face of the bus, includes the bus or names
# GenericMsg (the tests may, to drive and watch it).
function(check_signal_bus_use)
    set(found)
    foreach(root IN ITEMS app core level hero environment pledge ui tools devtools)
        file(GLOB_RECURSE files ${SOURCE_DIR}/${root}/*.cpp ${SOURCE_DIR}/${root}/*.h)
        foreach(file IN LISTS files)
            file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
            if(rel STREQUAL "core/signal.h" OR rel STREQUAL "core/generic_msg.h")
                continue()
            endif()
            file(STRINGS ${file} lines REGEX "core/generic_msg\\.h|GenericMsg")
            foreach(line IN LISTS lines)
                list(APPEND found "${rel}: ${line} (the game uses the signals of core/signals.h)")
            endforeach()
        endforeach()
    endforeach()
    set(bad ${bad} ${found} PARENT_SCOPE)
endfunction()
check_signal_bus_use()
# --- end of signals ------------------------------------------------------------------------

if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "These includes break the layering (docs/architecture.md):\n  ${text}")
endif()
