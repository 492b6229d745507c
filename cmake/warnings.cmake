option(GLIMMER_WERROR "Treat compiler warnings as errors" OFF)

function(glimmer_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(GLIMMER_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
