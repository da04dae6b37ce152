# Project-wide compile flags: strict warnings, optional sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                    -Wnull-dereference -Wimplicit-fallthrough)
if(ZANTO_WERROR)
    add_compile_options(-Werror)
endif()
if(ZANTO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
