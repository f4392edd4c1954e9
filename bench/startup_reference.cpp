// The start-up reference: a plain Qt dialog program of the main window's size with a
// keyboard's worth of buttons, a few labels and a text box, and nothing else. bench/startup.sh
// starts it and the program alike and compares how long each takes to map its window and
// how much memory it holds by then.
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("startup-reference"));
    auto* grid = new QGridLayout(&dialog);
    for (int column = 0; column < 3; ++column)
        grid->addWidget(new QLabel(QStringLiteral("Layer %1").arg(column + 1)), 0, column * 5, 1, 5);
    for (int key = 0; key < 66; ++key)
        grid->addWidget(new QPushButton(QStringLiteral("Key %1").arg(key + 1)), 1 + key / 15, key % 15);
    auto* info = new QPlainTextEdit(QStringLiteral("Information"));
    grid->addWidget(info, 7, 0, 3, 15);
    dialog.resize(1000, 650);
    dialog.show();
    return app.exec();
}
