// The brackets that face the other way when a text is turned between visual
// and reading order: one set for the book compiler and the reader alike, so
// that the reader's Reverse undoes exactly what the compiler stored.
#pragma once

constexpr char32_t MirroredBracket(char32_t c) {
    switch (c) {
        case U'(':
            return U')';
        case U')':
            return U'(';
        case U'[':
            return U']';
        case U']':
            return U'[';
        case U'{':
            return U'}';
        case U'}':
            return U'{';
        default:
            return c;
    }
}
