// The yardstick of the cold-start benchmark: an empty Qt window of the main
// window's client size, shown at once.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(656, 477);
    window.show();
    return application.exec();
}
