#include "app/app.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    app.openWindow();
    app.openArguments(app.arguments().mid(1));
    return app.exec();
}
