// FormsMain: the window tests run on Qt's offscreen platform unless told otherwise.
#include "forms/Application.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vermo::forms::prepareApplication(app);
    return RUN_ALL_TESTS();
}
