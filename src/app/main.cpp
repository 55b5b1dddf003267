#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Wholesale distribution back office"));
    label.show();
    return app.exec();
}
