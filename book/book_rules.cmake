# Where the book's source comes from: BELVANE_BOOK_SOURCE names another book's
# source; otherwise the sample book is generated into the build tree.
set(BELVANE_BOOK_SOURCE "" CACHE FILEPATH
    "Source of the book to embed (UTF-8, docs/bookc.md); empty: the sample book")

# Adds the rule that generates the sample book's source (deterministic) and
# sets <out_var> to the file it writes.
function(belvane_sample_book_rule out_var)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(book ${CMAKE_SOURCE_DIR}/book)
    set(generated ${CMAKE_BINARY_DIR}/book-source/sample.book)
    add_custom_command(
        OUTPUT ${generated}
        COMMAND Python3::Interpreter ${book}/make_sample_book.py ${generated}
        DEPENDS ${book}/make_sample_book.py ${book}/vocabulary.txt ${book}/first_article.txt
        COMMENT "Generating the sample book's source")
    set(${out_var} "${generated}" PARENT_SCOPE)
endfunction()

# Sets <out_var> to the source of the book to embed.
function(belvane_book_source out_var)
    if(BELVANE_BOOK_SOURCE)
        if(NOT EXISTS "${BELVANE_BOOK_SOURCE}")
            message(FATAL_ERROR "BELVANE_BOOK_SOURCE: no such file: ${BELVANE_BOOK_SOURCE}")
        endif()
        set(${out_var} "${BELVANE_BOOK_SOURCE}" PARENT_SCOPE)
    else()
        belvane_sample_book_rule(generated)
        set(${out_var} "${generated}" PARENT_SCOPE)
    endif()
endfunction()
