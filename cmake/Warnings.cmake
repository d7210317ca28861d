# Warnings for every target of ours; third-party code keeps its own flags.
# Only C++ sources get them: resource compilers take other options.
function(brindlecot_warnings target)
    set(cxx "$<COMPILE_LANGUAGE:CXX>")
    if(MSVC)
        target_compile_options(${target} PRIVATE $<${cxx}:/W4> $<${cxx}:/permissive->)
        if(BRINDLECOT_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE $<${cxx}:/WX>)
        endif()
    else()
        target_compile_options(${target} PRIVATE $<${cxx}:-Wall> $<${cxx}:-Wextra> $<${cxx}:-Wpedantic>)
        # GCC 12 at -O3 warns about "literal" + std::string (GCC bug 105329),
        # a false positive; later versions are fixed.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE $<${cxx}:-Wno-restrict>)
        endif()
        if(BRINDLECOT_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE $<${cxx}:-Werror>)
        endif()
    endif()
endfunction()
