// Every native test runs with the sample book's identity installed, as the
// reader built from it does (its settings key, titles and 292 articles).
#include "base/generated_book_identity.h"

namespace {

const bool installed = [] {
    InstallBookIdentity(GeneratedBookIdentity());
    return true;
}();

}  // namespace
