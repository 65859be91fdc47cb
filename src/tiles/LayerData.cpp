// Layer cells from CSV and base64 text, through zlib (zlib and gzip streams) and zstd, each
// decompressed into a buffer of exactly the cells' size.
#include "tiles/LayerData.h"

#include <zlib.h>
#include <zstd.h>

#include <array>
#include <cstdint>
#include <limits>

namespace pinewhistle::LayerData {

namespace {

// Turns the text of a tile layer into 32-bit cell values and insists on exactly the number of
// cells the caller expects. FromCsv parses the numbers straight into the cells. FromBase64 decodes
// the text to bytes, unpacks them with Inflate or Unzstd when a compression is named, and has
// CellsFromBytes assemble the values. A failure returns false with a reason for the user.
constexpr std::size_t kCellBytes = 4;

// Maps the alphabet to 0 to 63, so 'a' is 26 and '0' is 52. Anything else gives -1, including '='
// and whitespace, which DecodeBase64 handles before it asks.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// zlib for a zlib stream (windowBits 15) or a gzip one (15 + 16), into out's size exactly.
bool Inflate(const std::vector<unsigned char>& in, int windowBits, std::vector<unsigned char>& out,
             std::string& reason)
{
    // zlib counts both buffers in uInt; a larger size would be cut short by the casts below.
    if (in.size() > std::numeric_limits<uInt>::max() ||
        out.size() > std::numeric_limits<uInt>::max()) {
        reason = "layer data too large";
        return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        reason = "zlib could not start";
        return false;
    }
    // zlib declares its input pointer without const but does not write through it.
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&stream, Z_FINISH);
    // Z_BUF_ERROR with the buffer full means more output was coming: more than the cells.
    const bool full = stream.avail_out == 0;
    if (status == Z_BUF_ERROR && full) {
        std::array<unsigned char, 1> extra{};
        stream.next_out = extra.data();
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
        // A byte written here is one too many, even if the stream then ends properly: 17 bytes for
        // 16 bytes of cells would report Z_STREAM_END, so the status is replaced.
        if (stream.avail_out == 0) {
            status = Z_BUF_ERROR;
        }
    }
    inflateEnd(&stream);
    // Both are needed: a stream that is too short also ends properly, but leaves room in the
    // buffer.
    if (status == Z_STREAM_END && full) {
        return true;
    }
    reason = status == Z_STREAM_END || status == Z_BUF_ERROR
                 ? "compressed layer data does not hold exactly its cells"
                 : "compressed layer data is damaged";
    return false;
}

bool Unzstd(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
            std::string& reason)
{
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (stream == nullptr) {
        reason = "zstd could not start";
        return false;
    }
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    // Zero means a frame was finished. Starting at 1 has empty input, for which no call is made,
    // refused as incomplete.
    std::size_t status = 1;
    while (input.pos < input.size && output.pos < output.size) {
        status = ZSTD_decompressStream(stream, &output, &input);
        if (ZSTD_isError(status) != 0U) {
            // Leaves the loop rather than the function, so that the stream is freed below.
            break;
        }
    }
    // Whatever follows the cells must not decompress to more.
    unsigned char extra = 0;
    // The loop stops once the cells are full, perhaps before the end of the frame has been read.
    // This call reads the rest, with room for one byte that must stay unused.
    ZSTD_outBuffer more{&extra, 1, 0};
    if (ZSTD_isError(status) == 0U && input.pos < input.size) {
        status = ZSTD_decompressStream(stream, &more, &input);
    }
    ZSTD_freeDStream(stream);
    if (ZSTD_isError(status) != 0U) {
        reason = "compressed layer data is damaged";
        return false;
    }
    // Accepts only full cells, no extra byte, all input consumed and a finished frame.
    if (output.pos != output.size || more.pos != 0 || input.pos != input.size || status != 0) {
        reason = "compressed layer data does not hold exactly its cells";
        return false;
    }
    return true;
}

// Reads each cell with its lowest byte first, whatever the host's byte order: 01 00 00 80 becomes
// 0x80000001. Both callers pass a whole number of cells.
void CellsFromBytes(const std::vector<unsigned char>& bytes, std::vector<TileCell>& cells)
{
    cells.resize(bytes.size() / kCellBytes);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const unsigned char* at = bytes.data() + i * kCellBytes;
        cells[i].raw = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                       static_cast<std::uint32_t>(at[2]) << 16 |
                       static_cast<std::uint32_t>(at[3]) << 24;
    }
}

} // namespace

bool FromCsv(std::string_view text, std::size_t count, std::vector<TileCell>& cells,
             std::string& reason)
{
    // The cells are reset before parsing, so after a failure they hold the values read so far and
    // defaults for the rest.
    cells.assign(count, TileCell{});
    std::size_t filled = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSpace(text[at])) {
            ++at;
        }
        // Reached after a trailing comma and whitespace, or with blank text; the final count
        // decides whether that is enough.
        if (at == text.size()) {
            break;
        }
        std::uint64_t value = 0;
        const std::size_t first = at;
        // Testing the value before each digit keeps it below ten times 2^32, well inside 64 bits.
        // 4294967295 is accepted, while 4294967296 ends the loop and is refused below.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value <= 0xFFFFFFFFu) {
            value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
            ++at;
        }
        if (at == first || value > 0xFFFFFFFFu) {
            reason = "CSV layer data holds something other than GIDs";
            return false;
        }
        // Has to precede the store, which would otherwise write past the last cell.
        if (filled == count) {
            reason = "CSV layer data holds more GIDs than the layer's cells";
            return false;
        }
        cells[filled++].raw = static_cast<std::uint32_t>(value);
        while (at < text.size() && IsSpace(text[at])) {
            ++at;
        }
        // A number must be followed by a comma or the end of the text, so "1 2" is refused.
        if (at < text.size() && text[at] == ',') {
            ++at;
        } else if (at < text.size()) {
            reason = "CSV layer data holds something other than GIDs";
            return false;
        }
    }
    if (filled != count) {
        reason = "CSV layer data holds " + std::to_string(filled) + " GIDs for " +
                 std::to_string(count) + " cells";
        return false;
    }
    return true;
}

bool DecodeBase64(std::string_view text, std::vector<unsigned char>& bytes, std::string& reason)
{
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t bits = 0;
    int held = 0;
    bool ended = false;
    for (const char c : text) {
        if (IsSpace(c)) {
            continue;
        }
        // After the first '=', only further '=' and whitespace are accepted.
        if (c == '=') {
            ended = true;
            continue;
        }
        const int value = Base64Value(c);
        if (value < 0 || ended) {
            reason = "layer data is not base64";
            return false;
        }
        // Six bits come in per character and a byte goes out once eight are held. For "TW", 19 and
        // 22 make 1238 with 12 bits held; shifting out the spare 4 gives 77, the letter M. Older
        // bits drop off the top of the word unused.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<unsigned char>((bits >> held) & 0xFFu));
        }
    }
    return true;
}

bool FromBase64(std::string_view text, std::string_view compression, std::size_t count,
                std::vector<TileCell>& cells, std::string& reason)
{
    if (compression != "" && compression != "zlib" && compression != "gzip" &&
        compression != "zstd") {
        reason = "layer data compressed as \"" + std::string(compression) +
                 "\", which the engine does not read";
        return false;
    }
    std::vector<unsigned char> packed;
    if (!DecodeBase64(text, packed, reason)) {
        return false;
    }
    if (compression.empty()) {
        if (packed.size() != count * kCellBytes) {
            reason = "base64 layer data holds " + std::to_string(packed.size()) + " bytes for " +
                     std::to_string(count) + " cells";
            return false;
        }
        CellsFromBytes(packed, cells);
        return true;
    }
    // The buffer's size is also the limit on the output, so a small input cannot expand beyond the
    // layer's cells.
    std::vector<unsigned char> bytes(count * kCellBytes);
    const bool unpacked = compression == "zstd"
                              ? Unzstd(packed, bytes, reason)
                              : Inflate(packed, compression == "gzip" ? 31 : 15, bytes, reason);
    if (!unpacked) {
        return false;
    }
    // The cells are written only once everything has unpacked, so a failure in this function
    // leaves the caller's cells untouched.
    CellsFromBytes(bytes, cells);
    return true;
}

} // namespace pinewhistle::LayerData
