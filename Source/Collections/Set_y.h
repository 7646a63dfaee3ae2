/*
 * Packs members of an enumeration into one 32-bit word, so adding, removing and testing members
 * are plain bit operations that also work in constant expressions. The in-place operators change
 * the word, and the others build a new set.
 */
#pragma once
// Bit sets over enumerations, the one set type of the program.

#include <cstdint>
#include <initializer_list>

// A small set of the members of an enumeration, bit n for the n-th member.
template <class E> class TySet {
public:
    constexpr TySet() = default;
    constexpr TySet(std::initializer_list<E> Members) {
        for (E m : Members)
            _Bits |= Bit(m);
    }
    // Takes the word unchecked, so bits that match no enumerator are kept and count in isEmpty and
    // ==.
    static constexpr TySet FromBits(uint32_t Bits) {
        TySet s;
        s._Bits = Bits;
        return s;
    }
    constexpr uint32_t getBits() const { return _Bits; }
    constexpr bool contains(E Member) const { return (_Bits & Bit(Member)) != 0; }
    constexpr bool isEmpty() const { return _Bits == 0; }
    constexpr TySet &operator+=(E Member) {
        _Bits |= Bit(Member);
        return *this;
    }
    constexpr TySet &operator-=(E Member) {
        _Bits &= ~Bit(Member);
        return *this;
    }
    constexpr TySet operator+(E Member) const {
        TySet s = *this;
        return s += Member;
    }
    constexpr TySet operator-(E Member) const {
        TySet s = *this;
        return s -= Member;
    }
    constexpr TySet operator+(TySet O) const { return FromBits(_Bits | O._Bits); }
    // Members of O that this set lacks are ignored: bits 7 minus bits 5 leaves 2.
    constexpr TySet operator-(TySet O) const { return FromBits(_Bits & ~O._Bits); }
    constexpr bool operator==(const TySet &) const = default;

private:
    // The enumerator's numeric value is the shift count and must lie in 0 to 31; value 3 gives the
    // word 8.
    static constexpr uint32_t Bit(E Member) { return uint32_t(1) << static_cast<unsigned>(Member); }
    uint32_t _Bits = 0;
};
