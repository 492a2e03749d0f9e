# Warnings for the project's own targets (not for GoogleTest).
function(belvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
