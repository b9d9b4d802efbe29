#pragma once

#include <cstdint>
#include <type_traits>

// The generator both ends of the game use: a battle or a seeded outcome is replayed
// from the server's seed, so every draw must match the server's bit for bit, 32-bit
// wrap-around included. All arithmetic is on uint32_t, where the wrap is defined.
struct SRand
{
    // Read and written directly: a replay saves it, stores the seed, runs the
    // operation and stores the saved state back.
    uint32_t m_State = 0;

    // The shared generator for drops, enemy groups, pet skills and replayed outcomes.
    static SRand* Inst();

    // 0 to 32767.
    uint32_t Rand()
    {
        m_State = m_State * 214013u + 2531011u;
        return (m_State >> 16) & 0x7FFFu;
    }

    // One draw scaled into [min, max). The product r * d wraps modulo 2^32 as the
    // server's does, so for d above 131,072 the result stays within min + 0..131,071;
    // a wider product would give other numbers than the server.
    template <class T> T Rand(T min, T max)
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 4,
            "integer draws are made for 8-, 16- and 32-bit types");
        // Plain char widens as signed whatever the platform's char is.
        using Wide = std::conditional_t<std::is_signed_v<T> || std::is_same_v<T, char>, int32_t, uint32_t>;
        using Narrow = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
        uint32_t r = Rand();
        uint32_t lo = static_cast<uint32_t>(static_cast<Wide>(static_cast<Narrow>(min)));
        uint32_t hi = static_cast<uint32_t>(static_cast<Wide>(static_cast<Narrow>(max)));
        uint32_t q = (r * (hi - lo)) >> 15;
        return static_cast<T>(static_cast<Narrow>(lo + q));
    }

    // Fisher-Yates from the top; one draw for every i down to 2, even when the drawn
    // index is the item itself.
    template <class T> void Shuffle(T* items, unsigned int count)
    {
        for (unsigned int i = count; i >= 2; --i) {
            unsigned int j = Rand<unsigned int>(0, i);
            if (j != i - 1) {
                T held = items[i - 1];
                items[i - 1] = items[j];
                items[j] = held;
            }
        }
    }
};

// Every step in single precision, in this order: (max - min), times r, over 32768,
// plus min. Another order or a wider type rounds differently from the server.
template <> float SRand::Rand<float>(float min, float max);
