#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A list of text lines, addressed by index. The report pane and the
// results-file buffer both are one; the analysis works on this interface
// so that it never needs to know which it has.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Add(const std::string& line) = 0;
    virtual void Exchange(int index1, int index2) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // All lines, each ended by CR LF, as a saved text holds them.
    std::string Text() const;

protected:
    // Throws the list's index error unless 0 <= index < count.
    static void CheckIndex(int index, int count);
};

// The plain in-memory list.
class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(Lines.size()); }
    std::string Get(int index) const override;
    void Add(const std::string& line) override { Lines.push_back(line); }
    void Exchange(int index1, int index2) override;
    void Delete(int index) override;
    void Clear() override { Lines.clear(); }

    const std::vector<std::string>& Items() const { return Lines; }

private:
    std::vector<std::string> Lines;
};
