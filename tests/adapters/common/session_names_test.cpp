/*
 * Checks the per-user, per-display socket names and the fallback folder for a session.
 */
#include "adapters/common/session_names.h"

#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

TEST(SessionNamesTest, OneNamePerUserAndDisplay) {
    const struct {
        unsigned user;
        const char* display;
        const char* name;
    } rows[] = {
        {1000, ":0", "brindlecot-1000-0"},
        {1000, ":0.1", "brindlecot-1000-0"}, // a screen of display :0
        {0, ":12", "brindlecot-0-12"},
        {1000, "localhost:10.0", "brindlecot-1000-localhost_10"},
        {1000, "host.example:1", "brindlecot-1000-host.example_1"},
        {1000, "/tmp/launch-x/org.x:0", "brindlecot-1000-_tmp_launch-x_org.x_0"},
        {1000, "wayland-0", "brindlecot-1000-wayland-0"},
        {1000, "../..", "brindlecot-1000-.._.."},
        {1000, "", "brindlecot-1000"},
    };
    // A '.screen' after the display number is dropped, ':' and '/' become '_', and dots elsewhere
    // stay; an empty display leaves only the user.
    for (const auto& row : rows) {
        EXPECT_EQ(SessionSocketName(row.user, row.display), row.name) << row.display;
    }
}

TEST(SessionNamesTest, TheFallbackFolderIsTheUsersOwnInTheTemporaryFolder) {
    // Trailing slashes collapse and an empty folder falls back to /tmp.
    EXPECT_EQ(FallbackSessionFolder("/tmp", 1000), "/tmp/brindlecot-1000");
    EXPECT_EQ(FallbackSessionFolder("/var/tmp//", 0), "/var/tmp/brindlecot-0");
    EXPECT_EQ(FallbackSessionFolder("", 7), "/tmp/brindlecot-7");
}

} // namespace
} // namespace brindlecot::test
