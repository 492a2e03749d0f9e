// The identity that bookc generated for the book a program embeds. Only
// targets that have the compiled book's folder on their include path (the
// reader's entry point, the test programs) include this.
#pragma once

#include "base/book_identity.h"
#include "book_identity_generated.h"

inline BookIdentity GeneratedBookIdentity() {
    return {u"" BOOK_TITLE,   u"" BOOK_SHORT_TITLE, u"" BOOK_PUBLISHER,
            u"" BOOK_VERSION, u"" BOOK_COPYRIGHT,   BOOK_ARTICLE_COUNT};
}
