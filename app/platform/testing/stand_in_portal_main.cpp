// tanviro-stand-in-portal: the desktop's settings portal for tests, in a
// process of its own as the real one is.
//
//   tanviro-stand-in-portal [NAMESPACE/KEY=u:N | NAMESPACE/KEY=b:true|false]...
//
// Owns org.freedesktop.portal.Desktop on the session bus and serves
// org.freedesktop.portal.Settings.Read at /org/freedesktop/portal/desktop,
// answering the value wrapped in a second variant as the portal does (an
// unknown key gets the portal's NotFound error). Prints "ready" once it owns
// the name; each line read on stdin in the same form changes the value,
// announces it with SettingChanged and prints "changed".

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

using Key = std::pair<QString, QString>;

// "NAMESPACE/KEY=u:N" or "...=b:true": the key and the value.
std::optional<std::pair<Key, QVariant>> parse(const QString &text)
{
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'), text.indexOf(QLatin1Char('=')));
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (slash <= 0 || equals <= slash)
        return std::nullopt;
    const Key key{text.left(slash), text.mid(slash + 1, equals - slash - 1)};
    const QString value = text.mid(equals + 1);
    if (value.startsWith(QLatin1String("u:")))
        return std::pair{key, QVariant(value.mid(2).toUInt())};
    if (value.startsWith(QLatin1String("b:")))
        return std::pair{key, QVariant(value.mid(2) == QLatin1String("true"))};
    return std::nullopt;
}

class StandInPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    std::map<Key, QVariant> values;

    void change(const Key &key, const QVariant &value)
    {
        values[key] = value;
        Q_EMIT SettingChanged(key.first, key.second, QDBusVariant(value));
    }

public Q_SLOTS:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        const auto found = values.find({nameSpace, key});
        if (found == values.end()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(found->second)));
    }

Q_SIGNALS:
    void SettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    StandInPortal portal;
    for (const QString &argument : QCoreApplication::arguments().mid(1)) {
        const auto entry = parse(argument);
        if (!entry) {
            std::fprintf(stderr, "not NAMESPACE/KEY=u:N or =b:BOOL: %s\n", qPrintable(argument));
            return 2;
        }
        portal.values[entry->first] = entry->second;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "could not serve the portal on the session bus\n");
        return 1;
    }
    QTextStream out(stdout);
    out << "ready" << Qt::endl;

    QTextStream in(stdin);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        const QString line = in.readLine();
        if (line.isNull()) {
            QCoreApplication::quit();
            return;
        }
        if (const auto entry = parse(line.trimmed()))
            portal.change(entry->first, entry->second);
        out << "changed" << Qt::endl;
    });
    return QCoreApplication::exec();
}

#include "stand_in_portal_main.moc"
