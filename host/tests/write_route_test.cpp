/*
 * Tests WriteRoute, the token-guarded route for writing a file's bytes into a folder. admit checks
 * the method, this run's token and the declared size before a body is read. write then decodes dir
 * and name from a form-encoded query and refuses bad names, folders or bodies. Otherwise it
 * creates or replaces the file and answers its path. Each answer has an HTTP status and an
 * Outcome, and body() is the JSON sent back. The bridge command write_token hands the shared
 * route's token to the pages.
 */
#include "commands/write_route.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/batch_commands.h"
#include "fakes/temp_folder.h"

namespace tavelon {
namespace {

namespace fs = std::filesystem;

// A 32-character token, the minimum size the token test expects of generated ones.
const std::string kToken = "0123456789abcdef0123456789abcdef";

TEST(WriteRoute, AdmitsOnlyAPostWithThisRunsTokenAndASizeWithinTheLimit) {
  const WriteRoute route(kToken);
  struct Case {
    std::string method, token;
    std::int64_t size;
    int status;
  };
  const std::int64_t limit = kWriteBodyLimit;
  const Case cases[] = {
      {"POST", kToken, 2'000'000, 200},
      {"POST", kToken, -1, 200},  // no declared size: checked while reading
      {"POST", kToken, limit, 200},
      {"POST", kToken, limit + 1, 413},
      {"GET", kToken, 10, 405},
      {"POST", "", 10, 403},
      {"POST", kToken.substr(1), 10, 403},
      {"POST", "1123456789abcdef0123456789abcdef", 10, 403},
  };
  for (const auto& c : cases) {
    const RouteAnswer a = route.admit(c.method, c.token, c.size);
    EXPECT_EQ(a.status, c.status) << c.method << " " << c.token << " " << c.size;
    EXPECT_EQ(a.outcome.ok, c.status == 200);
  }
}

TEST(WriteRoute, EveryRunHasItsOwnUnguessableToken) {
  const WriteRoute a, b;
  EXPECT_GE(a.token().size(), 32u);
  // Two routes made without a token argument each make a different token of at least 32
  // characters.
  EXPECT_NE(a.token(), b.token());
  // A route made without a token admits nothing, not even an empty token.
  EXPECT_EQ(WriteRoute("").admit("POST", "", 1).status, 403);
}

TEST(WriteRoute, TheBridgeHandsOutTheRoutesToken) {
  CommandTable table;
  register_batch_commands(table);
  const Outcome r = table.dispatch("write_token", Json::object());
  ASSERT_TRUE(r.ok) << r.error;
  // The command's answer must be the token of the process-wide write_route(), the one the server
  // checks.
  EXPECT_EQ(r.value.get<std::string>(), write_route().token());
}

class WriteRouteFiles : public ::testing::Test {
 protected:
  TempFolder temp;
  fs::path dir = temp.path();
  // As the pages' URLSearchParams writes it: a space is '+', a '+' is %2B.
  static std::string form(const std::string& text) {
    gchar* escaped = g_uri_escape_string(text.c_str(), " ", FALSE);
    std::string out = escaped;
    g_free(escaped);
    for (char& c : out)
      if (c == ' ') c = '+';
    return out;
  }
  std::string query(const std::string& folder, const std::string& name) const {
    return "dir=" + form(folder) + "&name=" + form(name);
  }
  const WriteRoute route{kToken};
};

TEST_F(WriteRouteFiles, WritesAndReplacesTheFileNamedInTheQuery) {
  const fs::path dated = dir / "ใบแนวทาง 5-1-2026";
  fs::create_directory(dated);
  // The '+', '&' and spaces in the name check that decoding does not split or change it.
  const std::string name = "02_ลาว+พัฒนา & co.png";
  // The second, shorter body must replace the first entirely, not leave a trailing byte.
  for (const std::vector<std::uint8_t>& body : {std::vector<std::uint8_t>{1, 2, 3}, std::vector<std::uint8_t>{9, 0}}) {
    const RouteAnswer a = route.write(query(dated.string(), name), body);
    ASSERT_EQ(a.status, 200) << a.outcome.error;
    EXPECT_EQ(a.outcome.value, (dated / name).string());
    std::ifstream in(dated / name, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), body);
  }
  // The JSON body has ok true and the full written path as value.
  EXPECT_EQ(Json::parse(route.write(query(dir.string(), "a.png"), {1}).body()),
            (Json{{"ok", true}, {"value", (dir / "a.png").string()}}));
}

TEST_F(WriteRouteFiles, RefusesBadNamesFoldersAndBodies) {
  struct Case {
    std::string query;
    std::vector<std::uint8_t> body;
    int status;
    std::string code;
  };
  const Case cases[] = {
      {query(dir.string(), "../out.png"), {1}, 400, "bad_name"},
      {query(dir.string(), "a/b.png"), {1}, 400, "bad_name"},
      {query(dir.string(), ""), {1}, 400, "bad_name"},
      {query("relative", "a.png"), {1}, 400, "bad_dir"},
      {"name=a.png", {1}, 400, "bad_dir"},
      {query(dir.string(), "a.png"), {}, 400, "bad_data"},
      {query(dir.string(), "a.png"), std::vector<std::uint8_t>(kWriteBodyLimit + 1), 413, "too_large"},
      {query((dir / "missing").string(), "a.png"), {1}, 500, ""},
  };
  for (const auto& c : cases) {
    const RouteAnswer a = route.write(c.query, c.body);
    EXPECT_EQ(a.status, c.status) << c.query;
    EXPECT_FALSE(a.outcome.ok);
    EXPECT_EQ(a.outcome.error.rfind(c.code, 0), 0u) << a.outcome.error;
    EXPECT_EQ(Json::parse(a.body())["ok"], false);
  }
  // No refused request may leave any file behind in the folder.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(WriteRouteFiles, AnUnreadableQueryWritesNothing) {
  // A bad percent escape is a 400 before anything is written.
  EXPECT_EQ(route.write("dir=%ZZ&name=a.png", {1}).status, 400);
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace tavelon
