# The DLLs a Windows program of this build loads, beside the programs in the build's bin/
# (so the tests and a Wine run find them) and in the package: Qt's libraries and the plugins
# the programs use, and the MinGW runtime that Qt and the programs share.
set(zanto_windows_runtime)
foreach(file libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file} OUTPUT_VARIABLE path
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(path ${path} ABSOLUTE)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "The MinGW runtime ${file} is not where the compiler says: ${path}")
    endif()
    list(APPEND zanto_windows_runtime ${path})
endforeach()
set(zanto_windows_plugins)
set(zanto_build_dlls)
set(zanto_build_plugins)
if(TARGET Qt6::Core)
    get_target_property(zanto_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(zanto_qt_bin_dir ${zanto_qt_core_dll} DIRECTORY)
    get_filename_component(zanto_qt_plugin_dir ${zanto_qt_bin_dir}/../plugins ABSOLUTE)
    foreach(module Core Gui Widgets Network)
        list(APPEND zanto_windows_runtime ${zanto_qt_bin_dir}/Qt6${module}.dll)
    endforeach()
    # The window system, the native look and TLS over Windows' own Schannel.
    set(zanto_windows_plugins platforms/qwindows.dll styles/qwindowsvistastyle.dll tls/qschannelbackend.dll)
    # Tests also use Qt Test and, without a window system, the offscreen platform.
    if(ZANTO_BUILD_TESTS)
        list(APPEND zanto_build_dlls ${zanto_qt_bin_dir}/Qt6Test.dll)
        list(APPEND zanto_build_plugins platforms/qoffscreen.dll)
    endif()
endif()
list(APPEND zanto_build_dlls ${zanto_windows_runtime})
list(APPEND zanto_build_plugins ${zanto_windows_plugins})

set(zanto_build_copies)
function(zanto_copy_to_bin source destination)
    set(target ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${destination})
    add_custom_command(OUTPUT ${target} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
                       DEPENDS ${source} VERBATIM)
    set(zanto_build_copies ${zanto_build_copies} ${target} PARENT_SCOPE)
endfunction()
foreach(file ${zanto_build_dlls})
    get_filename_component(name ${file} NAME)
    zanto_copy_to_bin(${file} ${name})
endforeach()
foreach(plugin ${zanto_build_plugins})
    zanto_copy_to_bin(${zanto_qt_plugin_dir}/${plugin} ${plugin})
endforeach()
add_custom_target(zanto_windows_runtime ALL DEPENDS ${zanto_build_copies})

install(FILES ${zanto_windows_runtime} DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(plugin ${zanto_windows_plugins})
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${zanto_qt_plugin_dir}/${plugin} DESTINATION ${CMAKE_INSTALL_BINDIR}/${folder})
endforeach()
# Their debugging symbols would double the package.
install(CODE "
    file(GLOB_RECURSE installed_dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${installed_dlls} COMMAND_ERROR_IS_FATAL ANY)")
