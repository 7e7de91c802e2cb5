// ShellEventsTest: the main window driven as a player drives it — mouse clicks on the menu bar
// and on Panel1, keys in the question dialog — and the menu as the player reads it.
#include "app/Pages.h"
#include "forms/MainWindow.h"
#include "forms/Perespros.h"
#include "forms/TextPanel.h"
#include "platform/Clock.h"
#include "support/DialogRecorder.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <set>

#include <gtest/gtest.h>

#include <functional>

namespace vermo::forms {
namespace {

using vermo::testing::DialogRecorder;
using vermo::testing::TempDir;

class ShellEvents : public vermo::testing::WindowTest {
  protected:
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        WindowTest::SetUp();
        window = makeWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->TimerButTimer(); // the start-up, ending on the hit parade
        ASSERT_EQ(window->pageState(), kPageHitParade);
    }

    // Clicks the way through the menu bar to the item: the top menu, its submenus, the item.
    void clickMenu(std::initializer_list<MenuItem> path) {
        QMenuBar* bar = window->menuBar();
        QMenu* open = nullptr;
        for (MenuItem item : path) {
            QAction* action = window->menuAction(item);
            if (!open) {
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                                  bar->actionGeometry(action).center());
            } else {
                const QPoint at = open->actionGeometry(action).center();
                QTest::mouseMove(open, at);
                QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, at);
            }
            open = action->menu();
            if (open) {
                ASSERT_TRUE(QTest::qWaitFor([open] { return open->isVisible(); }, 1000))
                    << action->text().toStdString();
            }
        }
    }
};

// Every caption of the main menu as the player reads it, blanks included; the two options
// change their captions when clicked.
TEST_F(ShellEvents, MenuCaptionsAreExact) {
    const bool soundOn = window->settings().SoundOn;
    const bool askEach = window->settings().AskEachWord;
    auto sound = [](bool on) {
        return on ? "Опции/Звук выключить  OFF" : "Опции/Включить звук   ON";
    };
    auto questions = [](bool ask) {
        return ask ? "Опции/Вопросов не задавать" : "Опции/Переспрашивать каждое слово";
    };
    auto expected = [&](bool on, bool ask) {
        return QStringList{"Файл",
                           "Файл/Открыть",
                           "Файл/Сохранить",
                           "Файл/Сохранить как ...",
                           "Файл/Ваши новые слова",
                           "Файл/Пополнить список слов из файла",
                           "Файл/ВЫХОД",
                           "Страница",
                           "Страница/1.  Игра в слова",
                           "Страница/1.  Игра в слова/1-й уровень (самый легкий)",
                           "Страница/1.  Игра в слова/2-й уровень (легкий)",
                           "Страница/1.  Игра в слова/3-й уровень (средний)",
                           "Страница/1.  Игра в слова/4-й уровень (сложный)",
                           "Страница/1.  Игра в слова/5-й уровень (самый сложный)",
                           "Страница/1.  Игра в слова/Гроссмейстер",
                           "Страница/1.  Игра в слова/Игра вдвоём",
                           "Страница/1.  Игра в слова/Разбор партии",
                           "Страница/2.  Комбинации",
                           "Страница/3.  Поиск слов",
                           "Страница/3.  Поиск слов/для кроссворда",
                           "Страница/3.  Поиск слов/по сочетанию букв",
                           "Страница/3.  Поиск слов/по анаграмме",
                           "Страница/4.  Статистика слов",
                           "Страница/5.   Хит парад",
                           "Страница/6.   Контроль за словами",
                           "Опции",
                           sound(on),
                           questions(ask),
                           "Опции/Изменить шрифт",
                           "Опции/Изменить шрифт поля",
                           "Справка",
                           "Справка/Что далать на этой странице ? - F1",
                           "Справка/О программе",
                           "Справка/Авторские права"};
    };
    // The captions as shown, without the mark of the underlined letter; every item of a menu
    // has a letter of its own.
    std::function<void(const QList<QAction*>&, const QString&, QStringList&)> walk =
        [&](const QList<QAction*>& actions, const QString& prefix, QStringList& out) {
            std::set<int> letters;
            for (QAction* action : actions) {
                const QString shown = QString(action->text()).remove('&');
                out << prefix + shown;
                const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
                EXPECT_FALSE(mnemonic.isEmpty()) << shown.toStdString();
                EXPECT_TRUE(letters.insert(mnemonic[0].toCombined()).second)
                    << "a second item on the letter of " << shown.toStdString();
                if (action->menu())
                    walk(action->menu()->actions(), prefix + shown + "/", out);
            }
        };
    QStringList captions;
    walk(window->menuBar()->actions(), "", captions);
    EXPECT_EQ(captions.join('\n').toStdString(),
              expected(soundOn, askEach).join('\n').toStdString());

    // The questions option is disabled on the hit parade: both are clicked on a game page.
    clickMenu({MenuItem::N2, MenuItem::N11, MenuItem::N19});
    clickMenu({MenuItem::N7, MenuItem::N8});
    clickMenu({MenuItem::N7, MenuItem::N15});
    captions.clear();
    walk(window->menuBar()->actions(), "", captions);
    EXPECT_EQ(captions.join('\n').toStdString(),
              expected(!soundOn, !askEach).join('\n').toStdString());
}

// A click on Panel1 ends the program only when its text is longer than sixty characters, as
// the wait text of the file commands is; the page headings, counted in letters, are shorter.
TEST_F(ShellEvents, Panel1ClickCountsCharacters) {
    const QString heading = window->controls().Panel1->text();
    ASSERT_TRUE(heading.startsWith("Лучшая десятка."));
    ASSERT_GT(heading.toUtf8().size(), 60);
    struct Case {
        QString text;
        Qt::MouseButton button;
        bool ends;
    } cases[] = {
        {heading, Qt::LeftButton, false},
        {QString(60, QChar(0x042F)), Qt::LeftButton, false},
        {"Пожалуйста, подождите немного.  Если надоело ждать - кликни здесь.", Qt::RightButton,
         false},
        {"Пожалуйста, подождите немного.  Если надоело ждать - кликни здесь.", Qt::LeftButton,
         true},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(window->ending());
        window->controls().Panel1->setText(c.text);
        QTest::mouseClick(window->controls().Panel1, c.button);
        EXPECT_EQ(window->ending(), c.ends) << c.text.toStdString();
    }
    SetUp(); // a new window: the last click ended this one
    window->controls().Panel1->setText(QString(61, QChar(0x042F)));
    QTest::mouseClick(window->controls().Panel1, Qt::LeftButton);
    EXPECT_TRUE(window->ending());
}

// Esc answers a question "НЕТ" whichever button has the focus and whatever the last answer
// was; Enter answers the focused button.
TEST_F(ShellEvents, EscInAQuestionAnswersNo) {
    struct Case {
        std::vector<Qt::Key> keys;
        bool yes;
    } cases[] = {
        {{Qt::Key_Escape}, false},
        {{Qt::Key_Tab, Qt::Key_Escape}, false},
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape}, false},
        {{Qt::Key_Tab, Qt::Key_Return}, false},
        {{Qt::Key_Return}, true},
    };
    auto typing = [](std::vector<Qt::Key> keys) {
        return [keys](QDialog& dialog) {
            // The dialog as the player has it: the active window, keys to its focused button.
            QApplication::setActiveWindow(&dialog);
            for (Qt::Key key : keys) {
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                ASSERT_EQ(QApplication::focusWidget()->window(), &dialog);
                QTest::keyClick(QApplication::focusWidget(), key);
            }
        };
    };
    for (const Case& c : cases) {
        dialogs.actions.push_back(typing({Qt::Key_Return}));
        ASSERT_TRUE(window->host().askQuestion("Вопрос", "Сначала ДА?"));
        dialogs.actions.push_back(typing(c.keys));
        EXPECT_EQ(window->host().askQuestion("Вопрос", "Это слово?"), c.yes) << c.keys.size();
    }
    EXPECT_TRUE(dialogs.actions.empty());
}

// Every page entry by the menu silences the reminder beep (Timer1).
TEST_F(ShellEvents, EveryPageEntryStopsTheReminder) {
    using M = MenuItem;
    struct Entry {
        std::initializer_list<MenuItem> path;
        int page;
    } entries[] = {
        {{M::N2, M::N11, M::N19}, 19}, {{M::N2, M::N21}, 21},         {{M::N2, M::N11, M::N22}, 22},
        {{M::N2, M::N31, M::N12}, 12}, {{M::N2, M::N11, M::N32}, 32}, {{M::N2, M::N31, M::N13}, 13},
        {{M::N2, M::N11, M::N42}, 42}, {{M::N2, M::N31, M::N14}, 14}, {{M::N2, M::N11, M::N52}, 52},
        {{M::N2, M::N41}, 41},         {{M::N2, M::N51}, 51},         {{M::N2, M::N61}, 61},
    };
    for (const Entry& entry : entries) {
        window->controls().Timer1->start();
        clickMenu(entry.path);
        EXPECT_EQ(number(window->pageState()), entry.page);
        EXPECT_FALSE(window->controls().Timer1->isActive()) << int(entry.page);
    }
}

} // namespace
} // namespace vermo::forms
