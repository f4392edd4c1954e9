#pragma once
// What the skin tests share: one QApplication (the offscreen platform is set by the test
// runner), artwork in three flat colours so a pixel tells which image it came from, and a
// document for one window.
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>

#include "app/skin/Artwork.h"
#include "app/skin/SkinItem.h"
#include "core/model/ConfigDocument.h"
#include "tests/support/TestApplication.h"

namespace qv::skintest {

inline QApplication& App() { return qvtest::TestApplication<QApplication>("test_skin"); }

inline constexpr QRgb kNormal = qRgb(10, 10, 10);
inline constexpr QRgb kHover = qRgb(0, 200, 0);
inline constexpr QRgb kChecked = qRgb(200, 0, 0);

inline QImage Filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Normal, hover and checked images of one size, each a single colour.
inline skin::SkinImages Plain(int w, int h) {
    skin::SkinImages images;
    images.normal = Filled(QSize(w, h), kNormal);
    images.hover = Filled(QSize(w, h), kHover);
    images.checked = Filled(QSize(w, h), kChecked);
    return images;
}

// A document for one window: model 1, the given scale, Chinese. It lives as long as the test
// program, as the windows made on it may.
inline ConfigDocument& Doc(float scale = 1.0f) {
    static std::vector<std::unique_ptr<ConfigDocument>> docs;
    docs.push_back(std::make_unique<ConfigDocument>());
    docs.back()->DeviceModel = 1;
    docs.back()->UiScale = scale;
    docs.back()->Language = qv::Language::Chinese;
    return *docs.back();
}

}  // namespace qv::skintest
