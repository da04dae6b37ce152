# Project-wide compile flags: strict warnings, optional sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                    -Wimplicit-fallthrough)
# GCC 12 reports false overlaps inside libstdc++ string copies at -O3.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-restrict)
endif()
if(ZANTO_WERROR)
    add_compile_options(-Werror)
endif()
if(ZANTO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
