#include "KeyDefine.h"

#include <cstddef>

#include "KeyProtocol.h"

namespace hwi {
namespace {

using namespace proto;

unsigned char lowByte(int v) { return static_cast<unsigned char>(v & 0xFF); }
unsigned char highByte(int v) { return static_cast<unsigned char>((v >> 8) & 0xFF); }
int word(const unsigned char* p) { return p[0] * 256 + p[1]; }

void putWord(unsigned char* p, int v) {
    p[0] = highByte(v);
    p[1] = lowByte(v);
}

// A buffer of whole reports must hold at least one; anything else is not report data.
int reportsIn(int reportSize, int total) {
    if (reportSize != kPayload || total < kPayload) return 0;
    return total / kPayload;
}

void putCodes(unsigned char* p, const std::vector<int>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) p[i] = lowByte(codes[i]);
}

// A count byte and the codes it counts; false for a count beyond the report's room.
bool readCodes(const unsigned char* in, int countAt, int codesAt, int most, std::vector<int>& codes) {
    const int n = in[countAt];
    if (n > most) return false;
    codes.assign(in + codesAt, in + codesAt + n);
    return true;
}

}  // namespace

void CKeyDefine::writeHeader(unsigned char* report) const {
    report[0] = 0x00;
    report[kOffCommand] = kDefinition;
    report[kOffLayer] = lowByte(layer_);
    report[kOffKey] = lowByte(key_);
    report[kOffType] = lowByte(type_);
}

bool CKeyDefine::startOneReport(unsigned char* out, int reportSize, int* size, int* headerLength,
                                int codesAt) const {
    if (headerLength) *headerLength = codesAt;
    if (reportSize != kPayload || !encodable()) {
        if (size) *size = -1;
        return false;
    }
    if (size) *size = kPayload;
    if (!out) return false;
    writeHeader(out);
    return true;
}

// ---- type 0 ----

bool CNormalKeyDefine::encodable() const { return count() <= kNormalMaxCodes; }

bool CNormalKeyDefine::encode(unsigned char* out, int reportSize, int* size, int* headerLength) const {
    if (!startOneReport(out, reportSize, size, headerLength, kNormalOffCodes)) return false;
    out[kNormalOffCount] = lowByte(count());
    putCodes(out + kNormalOffCodes, codes);
    return true;
}

bool CNormalKeyDefine::decode(const unsigned char* in, int reportSize, int total) {
    return reportsIn(reportSize, total) >= 1 && readCodes(in, kNormalOffCount, kNormalOffCodes, kNormalMaxCodes, codes);
}

// ---- type 1 ----

bool CContinousKeyDefine::encodable() const { return count() <= kContMaxCodes; }

bool CContinousKeyDefine::encode(unsigned char* out, int reportSize, int* size, int* headerLength) const {
    if (!startOneReport(out, reportSize, size, headerLength, kContOffCodes)) return false;
    // An empty sequence goes out as a bare header; the keyboard has always received it so.
    if (count() == 0) return false;
    putWord(out + kContOffInterval, interval);
    out[kContOffCount] = lowByte(count());
    putCodes(out + kContOffCodes, codes);
    return true;
}

bool CContinousKeyDefine::decode(const unsigned char* in, int reportSize, int total) {
    if (reportsIn(reportSize, total) < 1) return false;
    interval = word(in + kContOffInterval);
    return readCodes(in, kContOffCount, kContOffCodes, kContMaxCodes, codes);
}

// ---- types 2..4 ----

int CMacroKeyDefine::bodyLength() const {
    const long long steps = count();
    const long long b = stepFormat == 0 ? steps : steps * kMacroStepBytes;
    return b > kMacroMaxBody ? kMacroMaxBody + 1 : static_cast<int>(b);
}

bool CMacroKeyDefine::encodable() const {
    return type() >= 2 && type() <= 4 && cycles >= 0 && cycles <= kMacroMaxCycles && stepFormat >= 0 &&
           stepFormat <= 0xFF && bodyLength() <= kMacroMaxBody && delays.size() == codes.size();
}

bool CMacroKeyDefine::encode(unsigned char* out, int reportSize, int* size, int* headerLength) const {
    if (headerLength) *headerLength = kMacroOffBody;
    if (reportSize != kPayload || !encodable()) {
        if (size) *size = -1;
        return false;
    }
    const int body = bodyLength();
    const int reports = (body + kMacroChunk - 1) / kMacroChunk;
    if (size) *size = reports * kPayload;
    if (!out) return false;
    for (int r = 0; r < reports; ++r) {
        unsigned char* rep = out + r * kPayload;
        writeHeader(rep);
        rep[kMacroOffCycles] = lowByte(cycles);
        rep[kMacroOffStepFormat] = lowByte(stepFormat);
        putWord(rep + kMacroOffInterval, interval);
        putWord(rep + kMacroOffBodyLength, body);
    }
    // Body byte i sits in report i / 53 after its 11-byte header.
    auto bodyAt = [out](int i) -> unsigned char& {
        return out[(i / kMacroChunk) * kPayload + kMacroOffBody + i % kMacroChunk];
    };
    for (int s = 0; s < count(); ++s) {
        const int code = codes[static_cast<std::size_t>(s)];
        if (stepFormat == 0) {
            bodyAt(s) = lowByte(code);
        } else {
            const int delay = delays[static_cast<std::size_t>(s)];
            bodyAt(kMacroStepBytes * s) = lowByte(code);
            bodyAt(kMacroStepBytes * s + 1) = kStepMarker;
            bodyAt(kMacroStepBytes * s + 2) = highByte(delay);
            bodyAt(kMacroStepBytes * s + 3) = lowByte(delay);
        }
    }
    return true;
}

bool CMacroKeyDefine::decode(const unsigned char* in, int reportSize, int total) {
    const int reports = reportsIn(reportSize, total);
    if (reports < 1) return false;
    cycles = in[kMacroOffCycles];
    stepFormat = in[kMacroOffStepFormat];
    interval = word(in + kMacroOffInterval);
    const int length = word(in + kMacroOffBodyLength);
    if (length > reports * kMacroChunk) return false;  // claims more body than the reports carry
    auto bodyAt = [in](int i) -> int { return in[(i / kMacroChunk) * kPayload + kMacroOffBody + i % kMacroChunk]; };
    if (stepFormat == 0) {
        codes.resize(static_cast<std::size_t>(length));
        delays.assign(static_cast<std::size_t>(length), 0);
        for (int i = 0; i < length; ++i) codes[static_cast<std::size_t>(i)] = bodyAt(i);
        return true;
    }
    // Four bytes a step; the last step's delay may be omitted, so a body of 4n - 2 bytes
    // reads as n steps too. A zero length still names one step (body byte 0).
    const int n = length == 0 ? 1 : (length - 1) / kMacroStepBytes + 1;
    codes.resize(static_cast<std::size_t>(n));
    delays.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        codes[static_cast<std::size_t>(i)] = bodyAt(kMacroStepBytes * i);
        if (i + 1 < n)
            delays[static_cast<std::size_t>(i)] =
                bodyAt(kMacroStepBytes * i + 2) * 256 + bodyAt(kMacroStepBytes * i + 3);
    }
    return true;
}

}  // namespace hwi
