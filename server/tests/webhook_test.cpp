// Linking groups through LINE's webhook: signatures, codes, the central bot and own
// channels side by side.
#include "cloud_fixture.h"
#include "crypto.h"

namespace cloudtest {
namespace {

const std::string kGroupA = "C0000000000000000000000000000000a";
const std::string kGroupB = "C0000000000000000000000000000000b";

class Webhook : public CloudTest {
 protected:
  // Asks for a link code through the page route as the given user and machine.
  std::string code(const std::string& user = "somchai", const std::string& machine = "machine-1") {
    return post("/line/linkcode", {}, user, machine).body["code"];
  }
  // Builds a webhook body addressed to the given bot id.
  static json call(const std::string& destination, json events) {
    return {{"destination", destination}, {"events", std::move(events)}};
  }
  // Text of the first message of the latest reply, or an empty string when there has been none.
  std::string last_reply() {
    auto r = line_.replies();
    return r.empty() ? "" : r.back()["messages"][0]["text"].get<std::string>();
  }
};

// The name listed by /line/groups comes from the fake LINE group summary set just below.
TEST_F(Webhook, LinkMessageInAGroupLinksItToTheCodesAccount) {
  connect_own();
  line_.name_group(kGroupA, "กลุ่มหวยลาว");
  // The event's reply token must come back in the reply.
  Answer a = webhook(call(kOwnBotId, {text_event(kGroupA, "ผูก " + code(), "reply-1")}), kOwnSecret);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(post("/line/groups").body["groups"], (json::array({{{"group_id", kGroupA}, {"name", "กลุ่มหวยลาว"}}})));
  auto replies = line_.replies();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]["replyToken"], "reply-1");
  EXPECT_EQ(replies[0]["token"], kOwnToken);  // answered by the channel the message came through
  EXPECT_NE(last_reply().find("✅"), std::string::npos);
}

TEST_F(Webhook, WrongOrMissingSignatureChangesNothing) {
  connect_own();
  std::string c = code();
  // A wrong secret and no signature at all both get 401 bad_signature.
  for (const std::string& secret : {std::string("00000000000000000000000000000000"), std::string()}) {
    Answer a = webhook(call(kOwnBotId, {text_event(kGroupA, "ผูก " + c)}), secret);
    EXPECT_EQ(a.status, 401);
    EXPECT_EQ(a.body, (json{{"ok", false}, {"error", "bad_signature"}}));
  }
  // A body altered after signing fails too.
  json signed_call = call(kOwnBotId, {text_event(kGroupA, "ผูก " + c)});
  // Signed over the original text, then the group id is changed, so the signature no longer
  // matches.
  std::string sig = cloud::base64_encode(cloud::hmac_sha256(kOwnSecret, signed_call.dump()));
  signed_call["events"][0]["source"]["groupId"] = kGroupB;
  EXPECT_EQ(request("POST", "/line/webhook", signed_call.dump(), {{"X-Line-Signature", sig}}).status, 401);
  // None of the refused calls linked a group or sent a reply.
  EXPECT_EQ(post("/line/groups").body["groups"], json::array());
  EXPECT_TRUE(line_.replies().empty());
}

TEST_F(Webhook, VerifyCallWithoutEventsIsAccepted) {
  connect_own();
  // A verify call has no events; both the own channel and the central bot accept it.
  EXPECT_EQ(webhook(call(kOwnBotId, json::array()), kOwnSecret).status, 200);
  EXPECT_EQ(webhook(call(kCentralBotId, json::array()), kCentralSecret).status, 200);
}

TEST_F(Webhook, CodesWorkOnceAndOnlyUntilTheyExpire) {
  connect_own();
  std::string c = code();
  // After 16 minutes on the paused clock the code is refused with a ⚠️ reply and nothing is
  // linked.
  advance(std::chrono::minutes(16));
  webhook(call(kOwnBotId, {text_event(kGroupA, "ผูก " + c)}), kOwnSecret);
  EXPECT_NE(last_reply().find("⚠️"), std::string::npos);
  EXPECT_EQ(post("/line/groups").body["groups"], json::array());

  c = code();
  // Extra spaces around the keyword and the code are still accepted.
  webhook(call(kOwnBotId, {text_event(kGroupA, "  ผูก   " + std::string(c) + " ")}), kOwnSecret);
  // Reusing the code for another group is refused, so only group A stays linked.
  webhook(call(kOwnBotId, {text_event(kGroupB, "ผูก " + c)}), kOwnSecret);  // used already
  EXPECT_EQ(post("/line/groups").body["groups"].size(), 1u);
  EXPECT_NE(last_reply().find("⚠️"), std::string::npos);
}

TEST_F(Webhook, OrdinaryChatAndOtherEventsAreIgnored) {
  connect_own();
  std::string c = code();
  // Plain chat, a code without a space, a code followed by words, a follow event and a correct
  // message from a one-to-one chat: none links a group or gets a reply.
  json events = json::array({text_event(kGroupA, "สวัสดีครับ"), text_event(kGroupA, "ผูก" + c),
                             text_event(kGroupA, "ผูก " + c + " ด้วยนะ"),
                             {{"type", "follow"}, {"source", {{"type", "user"}, {"userId", "U1"}}}}});
  events.push_back(text_event(kGroupA, "ผูก " + c));
  events.back()["source"] = {{"type", "user"}, {"userId", "U1"}};  // a one-to-one chat, not a group
  EXPECT_EQ(webhook(call(kOwnBotId, events), kOwnSecret).status, 200);
  EXPECT_EQ(post("/line/groups").body["groups"], json::array());
  EXPECT_TRUE(line_.replies().empty());
}

TEST_F(Webhook, CentralBotAndOwnChannelSideBySide) {
  // somchai sends with his own channel, nid with the central bot; both bots in group A.
  connect_own();
  // nid switches his account to central mode before asking for a code.
  post("/line/setmode", {{"mode", "central"}}, "nid", "pc-9");
  std::string own_code = code(), central_code = code("nid", "pc-9");
  webhook(call(kOwnBotId, {text_event(kGroupA, "ผูก " + own_code)}), kOwnSecret);
  webhook(call(kCentralBotId, {text_event(kGroupA, "ผูก " + central_code, "r2")}), kCentralSecret);
  EXPECT_EQ(post("/line/groups").body["groups"][0]["group_id"], kGroupA);
  EXPECT_EQ(post("/line/groups", {}, "nid", "pc-9").body["groups"][0]["group_id"], kGroupA);
  // The latest reply, for nid's link, went out with the central bot's token.
  EXPECT_EQ(line_.replies().back()["token"], kCentralToken);

  // A code is honoured only by the kind of bot it was made for.
  std::string own_again = code();
  // An own-channel code sent through the central bot leaves somchai with one group.
  webhook(call(kCentralBotId, {text_event(kGroupB, "ผูก " + own_again)}), kCentralSecret);
  EXPECT_EQ(post("/line/groups").body["groups"].size(), 1u);
  // The central secret does not pass for an own channel's destination with a wrong signature.
  EXPECT_EQ(webhook(call(kOwnBotId, {text_event(kGroupB, "ผูก " + own_again)}), "11111111111111111111111111111111").status, 401);
}

TEST_F(Webhook, CentralLinkStopsAtTheGroupSlots) {
  post("/line/setmode", {{"mode", "central"}});
  // The second code is refused when used, with the slots-full reply, once the first link has taken
  // the slot.
  std::string first = code(), second = code();  // both made while a slot was free
  webhook(call(kCentralBotId, {text_event(kGroupA, "ผูก " + first)}), kCentralSecret);
  webhook(call(kCentralBotId, {text_event(kGroupB, "ผูก " + second)}), kCentralSecret);
  EXPECT_EQ(post("/line/groups").body["groups"].size(), 1u);
  EXPECT_NE(last_reply().find("ช่องกลุ่มเต็ม"), std::string::npos);
}

TEST_F(Webhook, BotLeavingAGroupUnlinksIt) {
  connect_own();
  link(kGroupA);
  // A leave event carries no text; its group source alone is enough to unlink.
  json leave = {{"type", "leave"}, {"source", {{"type", "group"}, {"groupId", kGroupA}}}};
  webhook(call(kOwnBotId, {leave}), kOwnSecret);
  EXPECT_EQ(post("/line/groups").body["groups"], json::array());
}

TEST_F(Webhook, MalformedCallsAreRefused) {
  // Both come back bad_json though no signature header is sent, so the body's shape is judged
  // first; a body without events counts as bad_json too.
  EXPECT_EQ(request("POST", "/line/webhook", "not json").body["error"], "bad_json");
  EXPECT_EQ(request("POST", "/line/webhook", R"({"destination":"U1"})").body["error"], "bad_json");
}

}  // namespace
}  // namespace cloudtest
