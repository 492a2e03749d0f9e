// Build-time constants of the book and of the reader's identity.
#pragma once

#include <cstdint>

#ifndef BELVANE_PUBLISHER_WEB_ADDRESS
#error "BELVANE_PUBLISHER_WEB_ADDRESS comes from the build (CMake setting PublisherWebAddress)"
#endif

// Window class name and window title; the single-instance test looks for both.
inline constexpr char16_t WindowClassName[] = u"Belvane - 1-10";
inline constexpr char16_t WindowTitle[] = u"Belvane - 1-10";
inline constexpr char16_t LongTitle[] = u"Belvane - Volume 1-10";

// Scheme and host of the publisher's web site, without a trailing slash.
inline constexpr char16_t PublisherWebAddress[] = u"" BELVANE_PUBLISHER_WEB_ADDRESS;

inline constexpr int ArticleCount = 292;
inline constexpr int FirstArticle = 1;
inline constexpr int LastArticle = ArticleCount;

// The table of contents is resource 32767, asked for as article 31767.
inline constexpr int TableOfContentsArticle = 31767;
inline constexpr std::uint16_t ArticleResourceBase = 1000;
