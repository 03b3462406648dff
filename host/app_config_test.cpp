#include "host/app_config.h"

#include <gtest/gtest.h>

#include "host/config_context.h"
#include "host/state_registry.h"
#include "host/windows.h"

using namespace orvane;

TEST(AppConfig, ContentSecurityPolicyDirectivesInOrder) {
  EXPECT_EQ(content_security_policy(),
            "default-src 'self'; "
            "connect-src 'self' https: http://localhost:5173 http://127.0.0.1:* ws: wss: blob: data:; "
            "img-src 'self' data: blob: https:; "
            "style-src 'self' 'unsafe-inline'; "
            "script-src 'self' 'wasm-unsafe-eval' https://www.youtube.com; "
            "worker-src 'self' blob:; "
            "font-src 'self' data: https:; "
            "media-src 'self' data: blob: https: http://127.0.0.1:* http://localhost:*; "
            "frame-src 'self' http://127.0.0.1:* http://localhost:* https://orvane.app https://tech.orvane.app "
            "https://www.youtube.com https://www.youtube-nocookie.com;");
}

TEST(AppConfig, WindowTable) {
  struct Case { const char* label; const char* title; int w, h, min_w, min_h; bool trusted; };
  const Case cases[] = {
      {"main", "Orvane", 1440, 900, 1200, 720, true},
      {"settings", "Orvane Settings", 980, 600, 820, 480, true},
      {"live-channels", "Channel management - Orvane", 680, 760, 520, 600, true},
      {"youtube-login", "Sign in to YouTube", 500, 700, 0, 0, false},
  };
  for (const auto& c : cases) {
    const WindowSpec* spec = find_window_spec(c.label);
    ASSERT_NE(spec, nullptr) << c.label;
    EXPECT_EQ(spec->title, c.title);
    EXPECT_EQ(spec->width, c.w);
    EXPECT_EQ(spec->height, c.h);
    EXPECT_EQ(spec->min_width, c.min_w);
    EXPECT_EQ(spec->min_height, c.min_h);
    EXPECT_EQ(spec->trusted, c.trusted);
    EXPECT_EQ(is_trusted_window_label(c.label), c.trusted);
  }
  EXPECT_EQ(find_window_spec("Main"), nullptr);
  EXPECT_FALSE(is_trusted_window_label("MAIN"));
  EXPECT_FALSE(is_trusted_window_label(""));
}

TEST(AppConfig, LiveChannelsContentAddress) {
  struct Case { std::optional<std::string> base; std::optional<std::string> url; };
  const Case cases[] = {
      {std::nullopt, "orvane://localhost/live-channels.html"},
      {"", "orvane://localhost/live-channels.html"},
      {"https://orvane.app", "https://orvane.app/live-channels.html"},
      {"https://orvane.app//", "https://orvane.app/live-channels.html"},
      {"https://orvane.app/app/", "https://orvane.app/app/live-channels.html"},
      {"http://localhost:5173", "http://localhost:5173/live-channels.html"},
      {"http://127.0.0.1:3000/", "http://127.0.0.1:3000/live-channels.html"},
      {"/", std::nullopt},
      {"///", std::nullopt},
      {"not a url", std::nullopt},
      {"http://example.com", std::nullopt},
      {"file:///etc", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"https://orvane.app/?x=1", std::nullopt},
      {"https://orvane.app#frag", std::nullopt},
      {"https://user:pw@orvane.app", std::nullopt},
  };
  for (const auto& c : cases) {
    auto url = live_channels_content_url(c.base);
    if (c.url) {
      ASSERT_TRUE(url) << c.base.value_or("<none>") << ": " << url.error();
      EXPECT_EQ(*url, *c.url);
    } else {
      ASSERT_FALSE(url) << c.base.value_or("<none>") << " gave " << *url;
      EXPECT_EQ(url.error(), "Invalid base URL");
    }
  }
}

TEST(AppConfigDeathTest, RegisteringAStateObjectTwiceStopsTheProcess) {
  StateRegistry states;
  states.manage(std::make_shared<int>(1));
  EXPECT_EQ(*states.try_get<int>(), 1);
  EXPECT_EQ(states.try_get<double>(), nullptr);
  EXPECT_DEATH(states.manage(std::make_shared<int>(2)), "already managed");
}

TEST(AppConfigDeathTest, ABrokenConfigurationContextExitsWith101) {
  const EmbeddedAssetEntry no_index[] = {{"other.html", 0, 0, 0}};
  const unsigned char blob[1] = {0};
  AssetCatalog catalog(no_index, blob, 0);
  EXPECT_FALSE(build_config_context(catalog));
  EXPECT_EXIT(build_config_context_or_exit(catalog), testing::ExitedWithCode(101),
              "error while creating the generated configuration context: .*index.html");
  EXPECT_TRUE(build_config_context(AssetCatalog::embedded())) << "the interface bundle must contain index.html";
}
