// Build-time constants of the book's resources and the publisher's address;
// the book's identity and article count are in base/book_identity.h.
#pragma once

#include <cstdint>

#include "base/book_identity.h"

#ifndef BELVANE_PUBLISHER_WEB_ADDRESS
#error "BELVANE_PUBLISHER_WEB_ADDRESS comes from the build (CMake setting PublisherWebAddress)"
#endif

// Scheme and host of the publisher's web site, without a trailing slash.
inline constexpr char16_t PublisherWebAddress[] = u"" BELVANE_PUBLISHER_WEB_ADDRESS;

// The table of contents is resource 32767, asked for as article 31767.
inline constexpr int TableOfContentsArticle = 31767;
inline constexpr std::uint16_t ArticleResourceBase = 1000;
