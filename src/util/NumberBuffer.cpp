/*
 * Turns integers, doubles and base-ten coefficients into decimal digits with a scale, rounds them
 * and reads them back. A double is first written out exactly, then cut to the wanted length by
 * Round. Its digits come from one 64-bit integer where that fits, otherwise from DigitSource,
 * which is multiplied up and then divided down to nothing as it is written. Each setter replaces
 * digits, count, scale and sign together, so a buffer can be filled again.
 */
#include "src/util/NumberBuffer.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace Quillmere {

namespace {

// Just enough of an unsigned big integer to write m x 2^e or m x 5^k in decimal: a double's
// mantissa times 5^1074 needs 2547 bits.
class DigitSource {
public:
    explicit DigitSource(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = limbs_[1] != 0 ? 2 : 1;
    }

    // The largest product plus carry still fits 64 bits, so nothing is lost between limbs.
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) Push(static_cast<std::uint32_t>(carry));
    }

    // 5^13 is the largest power of five that fits 32 bits, which keeps the passes few: an exponent
    // of 30 takes two of them and one by 5^4 = 625.
    void MultiplyByPowerOfFive(int exponent) {
        constexpr std::uint32_t kFiveToThe13 = 1220703125;
        for (; exponent >= 13; exponent -= 13)
            Multiply(kFiveToThe13);
        std::uint32_t rest = 1;
        while (exponent-- > 0)
            rest *= 5;
        if (rest != 1) Multiply(rest);
    }

    void ShiftLeft(int bits) {
        const int words = bits / 32;
        const int shift = bits % 32;
        // A shift of 0 must skip this loop, since shifting a 32-bit limb right by 32 is undefined.
        if (shift != 0) {
            std::uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint32_t next = limbs_[i] >> (32 - shift);
                limbs_[i] = (limbs_[i] << shift) | carry;
                carry = next;
            }
            if (carry != 0) Push(carry);
        }
        if (words != 0) {
            assert(size_ + words <= kLimbs);
            // Runs from the top limb down, so that no limb is overwritten before it has been
            // moved.
            for (int i = size_ - 1; i >= 0; --i)
                limbs_[i + words] = limbs_[i];
            for (int i = 0; i < words; ++i)
                limbs_[i] = 0;
            size_ += words;
        }
    }

    // Divides in place and returns the remainder.
    std::uint32_t Divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            // The remainder is below the divisor, so each quotient fits one limb.
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        // Dropping empty top limbs is what lets IsZero end the loop in WriteDecimal.
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
        return static_cast<std::uint32_t>(remainder);
    }

    bool IsZero() const { return size_ == 0; }

    // Writes the decimal digits, most significant first, and returns their number.
    int WriteDecimal(char* out) {
        // Splits off nine digits at a time, lowest first. The top chunk is written as it is and
        // the others are padded to nine: 12000000034 gives the chunks 34 and 12, written as "12"
        // and "000000034". The value is used up on the way.
        constexpr std::uint32_t kChunk = 1000000000;
        std::uint32_t chunks[kMaxChunks];
        int chunkCount = 0;
        while (!IsZero()) {
            assert(chunkCount < kMaxChunks);
            chunks[chunkCount++] = Divide(kChunk);
        }
        if (chunkCount == 0) return 0;
        char* p = std::to_chars(out, out + 10, chunks[chunkCount - 1]).ptr;
        for (int i = chunkCount - 2; i >= 0; --i) {
            std::uint32_t chunk = chunks[i];
            for (int d = 8; d >= 0; --d) {
                p[d] = static_cast<char>('0' + chunk % 10);
                chunk /= 10;
            }
            p += 9;
        }
        return static_cast<int>(p - out);
    }

private:
    // 84 limbs hold 2688 bits, and 90 chunks hold 810 digits.
    static constexpr int kLimbs = 84;
    static constexpr int kMaxChunks = 90;

    void Push(std::uint32_t limb) {
        assert(size_ < kLimbs);
        limbs_[size_++] = limb;
    }

    // Least significant limb first; only the first size_ limbs count.
    std::uint32_t limbs_[kLimbs];
    int size_ = 0;
};

// Exact up to 5^27, the last power of five below 2^64; callers must stay within that.
constexpr std::uint64_t PowerOfFive(int exponent) {
    std::uint64_t result = 1;
    while (exponent-- > 0)
        result *= 5;
    return result;
}

int StripTrailingZeros(const char* digits, int count) {
    while (count > 0 && digits[count - 1] == '0')
        --count;
    return count;
}

}  // namespace

void NumberBuffer::SetInteger(std::uint64_t magnitude, bool isNegative) {
    negative = isNegative && magnitude != 0;
    const int length = static_cast<int>(std::to_chars(digits, digits + 20, magnitude).ptr - digits);
    // Taken from the length before zeros are stripped: 1200 is stored as "12" with scale 4.
    scale = magnitude == 0 ? 0 : length;
    count = StripTrailingZeros(digits, magnitude == 0 ? 0 : length);
    digits[count] = '\0';
}

void NumberBuffer::SetExact(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    negative = (bits >> 63) != 0 && value != 0;
    count = 0;
    scale = 0;
    digits[0] = '\0';

    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0 && mantissa == 0) return;
    // 1075 is the exponent bias 1023 plus the 52 fraction bits, as the mantissa is read as an
    // integer. Subnormals share one fixed exponent and have no implicit leading bit.
    int exponent = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0) mantissa |= std::uint64_t(1) << 52;
    // An odd mantissa brings the exponent as near to zero as it gets, so more values take the
    // 64-bit paths: 0.5 becomes 1 x 2^-1. For 0.375 = 3 x 2^-3 the digits are 3 x 125 = 375, and
    // the scale is 3 - 3 = 0.
    const int trailing = std::countr_zero(mantissa);
    mantissa >>= trailing;
    exponent += trailing;

    // value = mantissa x 2^exponent; for a negative exponent that is (mantissa x 5^-exponent)
    // x 10^exponent, an integer whose digits are those of the value.
    int length = 0;
    // The leading zero bits are the room for the shift. In the next test the limit of 27 has to
    // come before PowerOfFive, which would overflow beyond it.
    if (exponent >= 0 && exponent <= std::countl_zero(mantissa)) {
        length =
            static_cast<int>(std::to_chars(digits, digits + 20, mantissa << exponent).ptr - digits);
    } else if (exponent < 0 && -exponent <= 27 && mantissa <= UINT64_MAX / PowerOfFive(-exponent)) {
        length = static_cast<int>(
            std::to_chars(digits, digits + 20, mantissa * PowerOfFive(-exponent)).ptr - digits);
    } else {
        DigitSource source(mantissa);
        if (exponent >= 0)
            source.ShiftLeft(exponent);
        else
            source.MultiplyByPowerOfFive(-exponent);
        length = source.WriteDecimal(digits);
    }
    assert(length <= kMaxDigits);
    scale = exponent >= 0 ? length : length + exponent;
    count = StripTrailingZeros(digits, length);
    digits[count] = '\0';
}

void NumberBuffer::SetDouble(double value, int significantDigits) {
    SetExact(value);
    Round(significantDigits);
}

void NumberBuffer::SetDecimal(std::string_view coefficient, int places, bool isNegative) {
    while (!coefficient.empty() && coefficient.front() == '0')
        coefficient.remove_prefix(1);
    assert(coefficient.size() <= std::size_t(kMaxDigits) && "checked by the formatter's caller");
    const int length = static_cast<int>(coefficient.size());
    std::memcpy(digits, coefficient.data(), coefficient.size());
    count = StripTrailingZeros(digits, length);
    digits[count] = '\0';
    // Uses the length without leading but with trailing zeros: "00125" with 2 places gives "125"
    // and scale 1, which is 1.25.
    scale = count == 0 ? 0 : length - places;
    negative = isNegative && count != 0;
}

double NumberBuffer::ToDouble() const {
    // "0.", the digits, "e" and the scale: at most kMaxDigits + 16 characters.
    char text[kMaxDigits + 16];
    char* p = text;
    *p++ = '0';
    *p++ = '.';
    std::memcpy(p, digits, static_cast<std::size_t>(count));
    p += count;
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof text, scale).ptr;
    double value = 0;
    const auto result = std::from_chars(text, p, value);
    // from_chars leaves value untouched when out of range, so the sign of the scale tells overflow
    // from underflow. The largest double cut to 15 digits rounds up past the range and ends here
    // as infinity.
    if (result.ec == std::errc::result_out_of_range)
        value = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

void NumberBuffer::Round(int position) {
    // A negative position becomes 0 and then differs from i, so nothing rounds up and the number
    // turns to zero. Position 0 can still round up: 0.6 becomes "1" with scale 1.
    int i = position < 0 ? 0 : (position < count ? position : count);
    if (i == position && i < count && digits[i] >= '5') {
        // A carry turns nines into trailing zeros, which are simply dropped: "1996" kept to 3
        // digits becomes "2" with the same scale.
        while (i > 0 && digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++digits[i - 1];
        } else {
            // Only nines, or no digits, were kept, so the carry adds a place: "996" kept to 2
            // digits becomes "1" with the scale one higher.
            ++scale;
            digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && digits[i - 1] == '0')
            --i;
    }
    if (i == 0) {
        negative = false;
        scale = 0;
    }
    count = i;
    digits[count] = '\0';
}

}  // namespace Quillmere
