// The profiles folder's names: what `qvctl apply NAME` and the tray menu mean by a name, and
// that no name leaves the folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "core/jobs/ProfileShelf.h"

namespace {

TEST(ProfileShelf, NamesResolveInsideTheFolderOnlyAndTheListIsSortedProfiles) {
    // The process id keeps the folder apart from other test runs.
    const auto folder = std::filesystem::temp_directory_path() / ("qv-shelf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sub");
    // Two profiles, a file with another extension, and an extensionless file "x"; a folder named
    // dir.pro follows.
    for (const char* name : {"b.pro", "a.pro", "notes.txt", "x"}) std::ofstream(folder / name) << "x";
    std::filesystem::create_directories(folder / "dir.pro");

    // Only regular .pro files are listed, sorted by name, so dir.pro and notes.txt are left out;
    // the second argument caps the count.
    const auto listed = jobs::ListProfiles(folder);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].filename(), "a.pro");
    EXPECT_EQ(listed[1].filename(), "b.pro");
    EXPECT_EQ(jobs::ListProfiles(folder, 1).size(), 1u);

    const struct {
        const char* name;
        std::optional<std::filesystem::path> expected;
    } cases[] = {
        {"a", folder / "a.pro"},       {"a.pro", folder / "a.pro"}, {"x", folder / "x"},
        {"missing", std::nullopt},     {"", std::nullopt},          {"..", std::nullopt},
        {".", std::nullopt},           {"../a", std::nullopt},      {"sub/../a.pro", std::nullopt},
        {"dir", std::nullopt},         {"/etc/hosts", std::filesystem::path("/etc/hosts")},
    };
    for (const auto& c : cases) EXPECT_EQ(jobs::ResolveProfileName(c.name, folder), c.expected) << c.name;
    // Removes everything the test created.
    std::filesystem::remove_all(folder);
}

}  // namespace
