// The history of places that jumps leave, as a browser keeps it: Back and
// Forward walk it, a new jump drops whatever lies ahead.
#pragma once

#include <cstddef>
#include <cstdint>

// Where the reader is: the article, the view's top row and the stored byte
// read first on the top row's line. A new layout (another size of the
// window, another font or DPI) moves the text to other rows; the byte then
// finds it again.
struct Place {
    std::uint16_t article = 0;
    std::uint16_t topRow = 0;
    bool textKnown = false;
    std::uint16_t textOffset = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

class PlaceHistory {
  public:
    // Places kept, behind and ahead together; the oldest goes first.
    static constexpr std::size_t Capacity = 100;

    // A jump from `left` that reached `reached`. A jump that ends where it
    // started is none: nothing changes. Otherwise the places ahead are
    // dropped and `left` is kept for Back, unless it is already the newest
    // place behind (a place is not kept twice in a row).
    void RecordJump(Place left, Place reached);

    // Back from `current`: false when there is nothing behind; otherwise
    // *target is the newest place behind, and `current` is kept ahead.
    bool Back(Place current, Place* target);

    // Forward from `current`: false when there is nothing ahead; otherwise
    // *target is the nearest place ahead, and `current` is kept behind.
    bool Forward(Place current, Place* target);

    bool CanGoBack() const { return behind_ > 0; }
    bool CanGoForward() const { return behind_ < count_; }
    std::size_t PlacesBehind() const { return behind_; }
    std::size_t PlacesAhead() const { return count_ - behind_; }

    void Clear();

  private:
    // places_[0, behind_): behind, oldest first; places_[behind_, count_):
    // ahead, nearest first. A step swaps the current place with the one at
    // the boundary and moves the boundary.
    Place places_[Capacity];
    std::size_t behind_ = 0;
    std::size_t count_ = 0;
};
