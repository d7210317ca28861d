if(BRINDLECOT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Coverage feedback for the fuzzers: the code under test is instrumented too.
if(BRINDLECOT_BUILD_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
