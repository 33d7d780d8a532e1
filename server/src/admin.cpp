/*
 * Runs one operator command given as words. parse separates --account, --url and --notes, each of
 * which takes the next word, from the positional words. run_admin then dispatches on the first
 * positional word and on how many positional words there are. Commands that change an account
 * resolve it through pick_account, which demands exactly one matching row. Counts go through
 * number, which rejects trailing text and values below a minimum. Any thrown error becomes a
 * message on stderr and exit code 1, and an unknown command or a wrong word count prints the usage
 * and returns 2.
 */
#include "admin.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "credits.h"

namespace cloud {

namespace {

const char* kUsage =
    "tavelon-cloud admin -c CONFIG COMMAND\n"
    "  accounts USER                      list the accounts of a user name\n"
    "  add-credits USER N [--account ID]  add N LINE send credits (central bot)\n"
    "  add-slip-credits USER N [--account ID]  add N slip-check credits\n"
    "  set-slots USER N [--account ID]    set the number of central-bot group slots\n"
    "  set-version VERSION [--url URL] [--notes TEXT]  the version offered to the program\n";

struct Args {
  std::vector<std::string> positional;
  std::optional<std::string> account, url, notes;
};

Args parse(const std::vector<std::string>& args) {
  Args out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances i past the value so the value is not read again as a positional word; a flag given
    // as the last word throws instead.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--account") out.account = value();
    else if (a == "--url") out.url = value();
    else if (a == "--notes") out.notes = value();
    else out.positional.push_back(a);
  }
  return out;
}

// std::stoll throws on text with no leading digits or out of range, and the used check rejects
// trailing text: "12x" fails, and number("0", 1) fails on the minimum.
int64_t number(const std::string& text, int64_t min) {
  size_t used = 0;
  int64_t n = std::stoll(text, &used);
  if (used != text.size() || n < min) throw std::invalid_argument("not a number of at least " + std::to_string(min) + ": " + text);
  return n;
}

// The account of a user name; with several (one per computer) --account picks one.
int64_t pick_account(Connection& db, const std::string& user, const std::optional<std::string>& id) {
  // With --account, both the user name and the id must match, so the id of another user's account
  // finds no row.
  Result r = id ? db.exec("SELECT id FROM accounts WHERE username = $1 AND id = $2", {user, number(*id, 1)})
                : db.exec("SELECT id FROM accounts WHERE username = $1 ORDER BY id", {user});
  if (r.empty()) throw std::invalid_argument("no such account; it is made when the program first contacts the service");
  if (r.rows() > 1)
    throw std::invalid_argument("user has " + std::to_string(r.rows()) + " accounts (one per computer): add --account ID (see 'accounts')");
  return r.integer(0, 0);
}

void list_accounts(Connection& db, const std::string& user) {
  // Per account, the subquery counts linked groups and EXISTS reports whether a row in channels
  // belongs to it.
  Result r = db.exec(
      "SELECT a.id, a.created_at::text, a.mode, a.line_credits, a.slip_credits, a.group_slots, "
      "(SELECT count(*) FROM linked_groups g WHERE g.account_id = a.id), "
      "EXISTS (SELECT 1 FROM channels c WHERE c.account_id = a.id) "
      "FROM accounts a WHERE a.username = $1 ORDER BY a.id",
      {user});
  std::printf("%-8s %-26s %-8s %12s %12s %6s %7s %s\n", "id", "created", "mode", "line_credits", "slip_credits",
              "slots", "groups", "own_channel");
  for (int i = 0; i < r.rows(); ++i)
    std::printf("%-8s %-26s %-8s %12s %12s %6s %7s %s\n", r.text(i, 0).c_str(), r.text(i, 1).c_str(),
                r.text(i, 2).c_str(), r.text(i, 3).c_str(), r.text(i, 4).c_str(), r.text(i, 5).c_str(),
                r.text(i, 6).c_str(), r.boolean(i, 7) ? "yes" : "no");
}

// An absent value leaves the stored setting as it is; a given one inserts the key or overwrites
// its value.
void set_setting(Connection& db, const char* key, const std::optional<std::string>& value) {
  if (!value) return;
  db.exec("INSERT INTO service_settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = $2",
          {key, *value});
}

}  // namespace

int run_admin(Connection& db, const std::vector<std::string>& raw) {
  try {
    Args a = parse(raw);
    const auto& p = a.positional;
    std::string cmd = p.empty() ? "" : p[0];
    if (cmd == "accounts" && p.size() == 2) {
      list_accounts(db, p[1]);
    } else if ((cmd == "add-credits" || cmd == "add-slip-credits") && p.size() == 3) {
      int64_t id = pick_account(db, p[1], a.account);
      CreditKind kind = cmd == "add-credits" ? CreditKind::line : CreditKind::slip;
      // Credits must be at least 1, while set-slots below accepts 0.
      int64_t balance = grant_credits(db, id, kind, number(p[2], 1));
      std::printf("account %lld: %s credits now %lld\n", static_cast<long long>(id),
                  kind == CreditKind::line ? "LINE send" : "slip-check", static_cast<long long>(balance));
    } else if (cmd == "set-slots" && p.size() == 3) {
      int64_t id = pick_account(db, p[1], a.account);
      db.exec("UPDATE accounts SET group_slots = $2 WHERE id = $1", {id, number(p[2], 0)});
      std::printf("account %lld: %s group slots\n", static_cast<long long>(id), p[2].c_str());
    } else if (cmd == "set-version" && p.size() == 2) {
      // The version is always written; url and notes change only when their flags were given.
      set_setting(db, "version", p[1]);
      set_setting(db, "version_url", a.url);
      set_setting(db, "version_notes", a.notes);
      std::printf("offering version %s\n", p[1].c_str());
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "admin: %s\n", e.what());
    return 1;
  }
}

}  // namespace cloud
