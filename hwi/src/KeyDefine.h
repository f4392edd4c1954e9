#pragma once
// One key's definition on one Fn layer, as the keyboard stores it, with its report encoding.
#include <vector>

namespace hwi {

class CKeyDefine {
public:
    CKeyDefine(int key, int layer, int type) : key_(key), layer_(layer), type_(type) {}
    virtual ~CKeyDefine() = default;
    CKeyDefine(const CKeyDefine&) = delete;
    CKeyDefine& operator=(const CKeyDefine&) = delete;

    // With out null: reports the bytes its reports take in *size (and the header length
    // for types 0 and 1) and returns false. With a zero-filled buffer of that size: writes
    // the reports. A definition the wire format cannot carry reports size -1 and writes nothing.
    virtual bool encode(unsigned char* out, int reportSize, int* size, int* headerLength) const = 0;
    // Reads the definition from `total` bytes of reports; false (fields unspecified) when the
    // bytes claim more than they hold.
    virtual bool decode(const unsigned char* in, int reportSize, int total) = 0;
    // Whether encode can carry the definition.
    virtual bool encodable() const = 0;

    int key() const { return key_; }
    int layer() const { return layer_; }
    int type() const { return type_; }

protected:
    void writeHeader(unsigned char* report) const;
    // The sizes of a one-report definition (types 0 and 1, codes from codesAt), then its
    // header; false when there is nothing more to write.
    bool startOneReport(unsigned char* out, int reportSize, int* size, int* headerLength, int codesAt) const;

private:
    int key_;
    int layer_;
    int type_;
};

// Type 0: codes sent together.
class CNormalKeyDefine : public CKeyDefine {
public:
    CNormalKeyDefine(int key, int layer) : CKeyDefine(key, layer, 0) {}
    bool encode(unsigned char* out, int reportSize, int* size, int* headerLength) const override;
    bool decode(const unsigned char* in, int reportSize, int total) override;
    bool encodable() const override;

    std::vector<int> codes;
    int count() const { return static_cast<int>(codes.size()); }
};

// Type 1: codes played one after another with a fixed interval.
class CContinousKeyDefine : public CKeyDefine {
public:
    CContinousKeyDefine(int key, int layer) : CKeyDefine(key, layer, 1) {}
    bool encode(unsigned char* out, int reportSize, int* size, int* headerLength) const override;
    bool decode(const unsigned char* in, int reportSize, int total) override;
    bool encodable() const override;

    int interval = 0;
    std::vector<int> codes;
    int count() const { return static_cast<int>(codes.size()); }
};

// Types 2..4: macro with play mode type - 2.
class CMacroKeyDefine : public CKeyDefine {
public:
    CMacroKeyDefine(int key, int layer, int type) : CKeyDefine(key, layer, type) {}
    bool encode(unsigned char* out, int reportSize, int* size, int* headerLength) const override;
    bool decode(const unsigned char* in, int reportSize, int total) override;
    bool encodable() const override;

    int stepFormat = 0;
    int cycles = 0;
    int interval = 0;
    std::vector<int> codes;   // both lists hold count() entries
    std::vector<int> delays;
    int count() const { return static_cast<int>(codes.size()); }
    int bodyLength() const;   // B
};

}  // namespace hwi
