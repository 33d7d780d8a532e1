// /line/send: one picture pushed into one linked group, through the user's own
// channel (free) or the central bot (one credit, given back when LINE refuses).
#include "channels.h"
#include "credits.h"
#include "crypto.h"
#include "pictures.h"
#include "preview.h"
#include "routes.h"

namespace cloud {

namespace {
const size_t kMaxPicture = 10u << 20;  // LINE's limit for the full picture
const size_t kMaxPreview = 1u << 20;   // and for its preview

struct Target {
  std::string via, token;
};

// Which bot sends into the group, with its token; throws the reason none can.
Target find_target(Call& call, const std::string& group_id) {
  Result g = call.db.exec(
      "SELECT via, bot_user_id FROM linked_groups WHERE account_id = $1 AND group_id = $2 "
      "ORDER BY (via = $3) DESC LIMIT 1",
      {call.account.id, group_id, call.account.mode});
  if (g.empty()) throw ApiError{"group_not_linked"};
  std::string via = g.text(0, 0);
  if (via == "central") {
    if (call.svc.config().central_bot.token.empty()) throw ApiError{"no_line_token"};
    return {via, call.svc.config().central_bot.token};
  }
  auto channel = load_channel(call.db, call.account.id);
  if (!channel) throw ApiError{"connect_first"};
  if (channel->bot_user_id != g.text(0, 1)) throw ApiError{"group_not_linked"};  // linked by another channel
  auto token = call.svc.unseal(channel->token_sealed, token_context(call.account.id));
  if (!token) throw ApiError{"server_error", 500};
  return {via, *token};
}

size_t utf8_length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void finish_record(Connection& db, int64_t record, const char* status, const char* error) {
  db.exec("UPDATE send_records SET status = $2, error = $3, finished_at = now() WHERE id = $1",
          {record, status, error ? Param(error) : Param(nullptr)});
}
}  // namespace

json line_send(Call& call) {
  std::string group_id = text_field(call.body, "group_id", 100);
  std::string image_b64 = text_field(call.body, "image", call.svc.config().max_body_bytes);
  std::string caption = optional_text_field(call.body, "caption", 5000 * 4);
  if (utf8_length(caption) > 5000) throw ApiError{"bad_request", 400, {{"field", "caption"}}};  // LINE's text limit
  Target target = find_target(call, group_id);
  if (call.svc.config().public_url.empty()) throw ApiError{"no_img_store"};

  auto image = base64_decode(image_b64);
  if (!image || !looks_like_jpeg(*image)) throw ApiError{"bad_image", 400};
  if (image->size() > kMaxPicture) throw ApiError{"image_too_large"};
  std::optional<std::string> preview;
  if (image->size() > kMaxPreview) {
    preview = shrink_jpeg(*image, kMaxPreview);
    if (!preview) throw ApiError{"image_too_large"};
  }

  // The pictures, the send record and the credit are written in one transaction, so
  // a send costs one commit before the push and one after it.
  bool paid = target.via == "central";
  int64_t credits = call.account.line_credits, record = 0;
  std::string full, small;
  {
    Transaction tx(call.db);
    full = store_picture(call.svc, call.db, *image, "image/jpeg");
    small = preview ? store_picture(call.svc, call.db, *preview, "image/jpeg") : full;
    record = tx.exec("INSERT INTO send_records (account_id, via, group_id, picture, status) "
                     "VALUES ($1, $2, $3, $4, 'pending') RETURNING id",
                     {call.account.id, target.via, group_id, full})
                 .integer(0, 0);
    if (paid) {
      auto left = spend_credit(tx, call.account.id, CreditKind::line, "send", record);
      if (!left) {
        tx.rollback();  // nothing stored: no pictures for a send that never happens
        call.db.exec("INSERT INTO send_records (account_id, via, group_id, picture, status, error, finished_at) "
                     "VALUES ($1, $2, $3, '', 'failed', 'no_credits', now())",
                     {call.account.id, target.via, group_id});
        throw ApiError{"no_credits", 200, {{"credits", 0}}};
      }
      credits = *left;
    }
    tx.commit();
  }

  LineOutcome outcome;
  try {
    json messages = json::array({{{"type", "image"},
                                  {"originalContentUrl", picture_url(call.svc, full)},
                                  {"previewImageUrl", picture_url(call.svc, small)}}});
    if (!caption.empty()) messages.push_back({{"type", "text"}, {"text", caption}});
    outcome = call.svc.line().push(target.token, group_id, messages);
  } catch (...) {
    // Nothing reached LINE: the credit goes back before the failure is reported.
    if (paid) refund_credit(call.db, call.account.id, CreditKind::line, "send_refund", record);
    throw;
  }
  if (outcome == LineOutcome::ok) {
    finish_record(call.db, record, "sent", nullptr);
    return {{"credits", credits}};
  }
  const char* code = outcome == LineOutcome::refused ? "line_push_failed" : "line_unreachable";
  finish_record(call.db, record, "failed", code);
  delete_picture(call.db, full);
  if (small != full) delete_picture(call.db, small);
  if (paid) credits = refund_credit(call.db, call.account.id, CreditKind::line, "send_refund", record);
  throw ApiError{code, outcome == LineOutcome::refused ? 200 : 502, {{"credits", credits}}};
}

}  // namespace cloud
