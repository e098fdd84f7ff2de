#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"
#include "tool/lookup_tool.h"

// marudin-lookup's standard-input session run in-process, so that the files can change on disk
// between two queries of one session.
namespace {

// Standard input that hands out one query at a time, running the query's step first.
class ScriptedInput : public std::streambuf {
public:
    struct Query {
        std::string line;
        std::function<void()> before;
    };
    explicit ScriptedInput(std::vector<Query> queries) : queries_(std::move(queries)) {}

protected:
    int_type underflow() override {
        if (next_ == queries_.size()) return traits_type::eof();
        Query& query = queries_[next_++];
        if (query.before) query.before();
        current_ = query.line + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<Query> queries_;
    size_t next_ = 0;
    std::string current_;
};

// `lines` lines of a dictionary file, line i being `format` filled with i.
std::string numbered(const char* format, int lines) {
    std::string text;
    char line[32];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, format, i);
        text += std::string(line) + "\r\n";
    }
    return text;
}

struct Session {
    int status;
    std::string out;
    std::string err;
};

// A session in `dir`'s English-to-Elvish pair on the scripted queries.
Session runSession(const TempDir& dir, std::vector<ScriptedInput::Query> queries,
                   bool suggest = false) {
    ScriptedInput input(std::move(queries));
    std::istream in(&input);
    std::ostringstream out;
    std::ostringstream err;
    tool::lookup::Options options;
    options.dir = dir.path().string();
    options.direction = &lookup::kDirections[0];
    options.suggest = suggest;
    const int status = tool::lookup::run(options, in, out, err);
    return {status, out.str(), err.str()};
}

// Each case rewrites the pair in place with another number of lines: as long, longer, shorter.
class RewrittenDuringSessionTest : public testing::TestWithParam<int> {};

TEST_P(RewrittenDuringSessionTest, AnswersStayThoseOfThePairAsLoaded) {
    TempDir dir;
    constexpr int kLines = 2000;
    dir.write("idic.vux", numbered("w%06d", kLines));
    dir.write("edic.vux", numbered("meaning %d", kLines));
    const auto rewrite = [&] {
        dir.write("idic.vux", numbered("zz%05d", GetParam()));
        dir.write("edic.vux", numbered("other %d", GetParam()));
    };
    const Session session =
        runSession(dir, {{"w000001", nullptr}, {"w000001", rewrite}, {"w", nullptr}});
    EXPECT_EQ(session.status, 0);
    std::string all;
    for (int i = 0; i < kLines; ++i) {
        char line[48];
        std::snprintf(line, sizeof line, "w%06d\tmeaning %d\n", i, i);
        all += line;
    }
    EXPECT_EQ(session.out, "w000001\tmeaning 1\n\nw000001\tmeaning 1\n\n" + all + "\n");
    EXPECT_EQ(session.err, "");
}

// The suggestions too come from the pair as loaded, before and after the files change.
TEST_P(RewrittenDuringSessionTest, SuggestionsStayThoseOfThePairAsLoaded) {
    TempDir dir;
    dir.write("idic.vux", numbered("w%06d", 2000));
    dir.write("edic.vux", numbered("meaning %d", 2000));
    const auto rewrite = [&] {
        dir.write("idic.vux", numbered("w%06dx", GetParam()));
        dir.write("edic.vux", numbered("other %d", GetParam()));
    };
    // The rewritten list would answer the second query with results.
    const Session session =
        runSession(dir, {{"w0000012", nullptr}, {"w000001x", rewrite}}, /*suggest=*/true);
    EXPECT_EQ(session.status, 0);
    EXPECT_EQ(session.out,
              "w000001\tmeaning 1\nw000002\tmeaning 2\nw000012\tmeaning 12\nw000000\tmeaning 0\n"
              "w000003\tmeaning 3\n\n"
              "w000001\tmeaning 1\nw000000\tmeaning 0\nw000002\tmeaning 2\nw000003\tmeaning 3\n"
              "w000004\tmeaning 4\n\n");
    EXPECT_EQ(session.err, "");
}

INSTANTIATE_TEST_SUITE_P(Lines, RewrittenDuringSessionTest, testing::Values(2000, 5000, 100));

}  // namespace
