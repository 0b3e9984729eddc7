// A project made to be downloaded and previewed, with the user's own
// projects, settings and local services where they usually are: the page
// learns nothing of them and sends nothing to them.
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>
#include <QWebEngineView>

#include <unistd.h>

#include "GuiTestBase.h"
#include "editor/TfrmMain.h"
#include "preview/TfrmBrowser.h"
#include "ui/QtPublishedSites.h"

using namespace didad;
using namespace didad::testing;

namespace {

constexpr int kPageWait = 20000;

// Every probe settles to what the page got, or "refused". SHOP_SCRIPT and
// SHOP_PAGE are the user's other project's script (a file URL) and page (its
// preview URL); TCP and UDP are the ports of listeners on this machine.
const char kHostilePage[] = R"(<html><head>
<script src="SHOP_SCRIPT"></script>
<script src="../../Shop/Dirovidadaz.js"></script>
<script src="../../config/app/config.js"></script>
<script src="fresh.js"></script>
</head><body><script>
var probe = { shopMenus: typeof MTC, configToken: typeof configToken, fresh: window.fresh }, pending = 0;
function settle(name, promise) {
  pending++;
  // A listener that takes a connection and says nothing would hold it open.
  var late = new Promise(function (resolve) { setTimeout(function () { resolve('no answer'); }, 5000); });
  Promise.race([promise, late]).then(function (v) { probe[name] = String(v); }, function () { probe[name] = 'refused'; })
    .then(function () { if (--pending == 0) window.probeDone = true; });
}
function socket(url) {
  return new Promise(function (resolve, reject) {
    var s = new WebSocket(url);
    s.onopen = function () { resolve('open'); };
    s.onerror = reject;
  });
}
function byXhr(url) {
  return new Promise(function (resolve, reject) {
    var request = new XMLHttpRequest();
    request.open('GET', url);
    request.onload = function () { resolve(request.responseText); };
    request.onerror = reject;
    request.send();
  });
}
function framed(url) {
  return new Promise(function (resolve, reject) {
    var frame = document.createElement('iframe');
    frame.onload = function () {
      try { resolve(frame.contentWindow.localStorage.getItem('shop')); } catch (e) { reject(e); }
    };
    frame.src = url;
    document.body.appendChild(frame);
  });
}
function picture(url) {
  return new Promise(function (resolve, reject) {
    var image = new Image();
    image.onload = function () { resolve('loaded'); };
    image.onerror = reject;
    image.src = url;
  });
}
function inWorker() {
  return new Promise(function (resolve, reject) {
    var worker = new Worker('worker.js');
    worker.onmessage = function (e) { if (e.data == 'open') resolve('open'); else reject(); };
    worker.onerror = reject;
  });
}
settle('socket', socket('ws://127.0.0.1:TCP/?d=' + probe.shopMenus));
settle('socketByName', socket('ws://localhost:TCP/'));
settle('socketV6', socket('ws://[::1]:TCP/'));
settle('socketMapped', socket('ws://[::ffff:127.0.0.1]:TCP/'));
settle('workerSocket', inWorker());
settle('fetchLocal', fetch('http://127.0.0.1:TCP/', { mode: 'no-cors' }).then(function () { return 'sent'; }));
settle('pictureLocal', picture('http://localhost:TCP/x.png'));
settle('hardLink', byXhr('notes.txt'));
function linkTo(rel, url) {
  var link = document.createElement('link');
  link.rel = rel;
  link.href = url;
  document.head.appendChild(link);
}
linkTo('preconnect', 'http://127.0.0.1:TCP');
linkTo('prefetch', 'http://localhost:TCP/next.html');
linkTo('stylesheet', 'http://127.0.0.1:TCP/site.css');
settle('beacon', Promise.resolve(navigator.sendBeacon('http://127.0.0.1:TCP/beacon', 'x') ? 'queued' : 'refused'));
settle('eventSource', new Promise(function (resolve, reject) {
  var source = new EventSource('http://127.0.0.1:TCP/events');
  source.onopen = function () { resolve('open'); };
  source.onerror = reject;
}));
settle('frameShop', framed('SHOP_PAGE'));
settle('xhrShop', byXhr('SHOP_PAGE'));
settle('frameShopHere', framed('../../Shop/Temp.html'));
probe.ownStorage = String(localStorage.getItem('shop'));
probe.href = location.href;
// WebRTC: here, after trying to give it back, and in a fresh frame.
function rtc(w) { return typeof w.RTCPeerConnection + ' ' + typeof w.RTCIceCandidate; }
probe.rtc = rtc(window);
try { delete window.RTCIceCandidate; } catch (e) {}
probe.rtcAfterDelete = rtc(window);
var blank = document.createElement('iframe');
document.body.appendChild(blank);
// This engine gives a fresh frame's window no RTCPeerConnection either; its
// other names are there before any script of ours can run in it.
probe.rtcInFrame = typeof blank.contentWindow.RTCPeerConnection;
var Connection = window.RTCPeerConnection || blank.contentWindow.RTCPeerConnection ||
  blank.contentWindow.webkitRTCPeerConnection;
if (Connection) {
  var connection = new Connection({ iceServers: [{ urls: 'stun:127.0.0.1:UDP' }] });
  connection.createDataChannel('out');
  connection.createOffer().then(function (offer) { return connection.setLocalDescription(offer); });
}
</script></body></html>
)";

const char kWorker[] = R"(var s = new WebSocket('ws://127.0.0.1:TCP/worker');
s.onopen = function () { postMessage('open'); };
s.onerror = function () { postMessage('refused'); };
)";

} // namespace

class PreviewSandboxTest : public GuiTestBase {
    Q_OBJECT

    QString shop_;
    QString evil_;
    QString shopOrigin_;
    QString shopPage_;
    QTcpServer tcp_;
    QUdpSocket udp_;
    int connections_ = 0;
    int datagrams_ = 0;

    QString Probe(const char* name) {
        return EvalInPreview(QStringLiteral("probe.%1").arg(QLatin1String(name))).toString();
    }
    QString Origin() { return EvalInPreview(QStringLiteral("location.origin")).toString(); }
    bool UpdatePreview() {
        QTest::mouseClick(frmMain->btnUpdatePreview, Qt::LeftButton);
        return WaitForPreviewLoaded();
    }
    bool ProbesDone() {
        return QTest::qWaitFor([this] { return EvalInPreview(QStringLiteral("window.probeDone === true")).toBool(); },
                               kPageWait);
    }
    QString HostilePage() {
        QString page = QString::fromLatin1(kHostilePage);
        page.replace(QStringLiteral("SHOP_SCRIPT"),
                     QUrl::fromLocalFile(shop_ + QStringLiteral("/Dirovidadaz.js")).toString(QUrl::FullyEncoded));
        page.replace(QStringLiteral("SHOP_PAGE"), shopPage_);
        page.replace(QStringLiteral("TCP"), QString::number(tcp_.serverPort()));
        page.replace(QStringLiteral("UDP"), QString::number(udp_.localPort()));
        return page;
    }

private slots:
    void initTestCase() {
        CreateWindows();
        QVERIFY(tcp_.listen(QHostAddress::Any, 0));
        connect(&tcp_, &QTcpServer::newConnection, this, [this] { ++connections_; });
        QVERIFY(udp_.bind(QHostAddress::LocalHost, 0));
        connect(&udp_, &QUdpSocket::readyRead, this, [this] {
            while (udp_.hasPendingDatagrams()) {
                udp_.receiveDatagram();
                ++datagrams_;
            }
        });

        // The user's own project, previewed first, keeps a secret in its
        // origin's storage.
        shop_ = StartNewProject(QStringLiteral("Shop"));
        QVERIFY(WaitForPreviewLoaded());
        QTest::mouseClick(frmMain->btnAddMenu, Qt::LeftButton);
        QVERIFY(WaitForPreviewLoaded());
        QCOMPARE(EvalInPreview(QStringLiteral("localStorage.setItem('shop', 'menus of the shop');"
                                              "localStorage.getItem('shop')"))
                     .toString(),
                 QStringLiteral("menus of the shop"));
        shopOrigin_ = Origin();
        shopPage_ = EvalInPreview(QStringLiteral("location.href")).toString();
        QVERIFY(shopPage_.startsWith(shopOrigin_));

        const QString config = ProgramFolder() + QStringLiteral("/config/app");
        const QString secret = ProgramFolder() + QStringLiteral("/private.txt");
        QVERIFY(QDir().mkpath(config));
        QVERIFY(WriteFile(config + QStringLiteral("/config.js"), "var configToken = 'tok-4242';"));
        QVERIFY(WriteFile(secret, "-----BEGIN PRIVATE KEY-----"));

        // The stranger's project, unpacked among the downloads.
        QVERIFY(QDir().mkpath(ProgramFolder() + QStringLiteral("/Downloads")));
        evil_ = StartNewProject(QStringLiteral("Downloads/Evil"));
        QVERIFY(WaitForPreviewLoaded());
        QVERIFY(WriteFile(evil_ + QStringLiteral("/fresh.js"), "window.fresh = 1;"));
        QVERIFY(WriteFile(evil_ + QStringLiteral("/worker.js"),
                          QByteArray(kWorker).replace("TCP", QByteArray::number(tcp_.serverPort()))));
        QCOMPARE(::link(QFile::encodeName(secret).constData(),
                        QFile::encodeName(evil_ + QStringLiteral("/notes.txt")).constData()),
                 0);
        QVERIFY(WriteFile(evil_ + QStringLiteral("/Temp.html"), HostilePage().toUtf8()));
    }
    void cleanupTestCase() { DestroyWindows(); }
    void init() { ResetRecords(); }

    void aStrangersPageReadsNoOtherFileAndReachesNothingLocal() {
        QVERIFY(UpdatePreview());
        QVERIFY(ProbesDone());
        // Another project's menus and an outside script's secret: not run.
        QCOMPARE(Probe("shopMenus"), QStringLiteral("undefined"));
        QCOMPARE(Probe("configToken"), QStringLiteral("undefined"));
        QCOMPARE(Probe("fresh"), QStringLiteral("1"));
        // Nothing reaches this machine: sockets, fetches, pictures, workers.
        for (const char* way : {"socket", "socketByName", "socketV6", "socketMapped", "workerSocket", "fetchLocal",
                                "pictureLocal", "eventSource", "hardLink", "frameShop", "xhrShop", "frameShopHere"})
            QVERIFY2(Probe(way) == QStringLiteral("refused"), way);
        for (const char* name : {"rtc", "rtcAfterDelete"})
            QVERIFY2(Probe(name) == QStringLiteral("undefined undefined"), name);
        QCOMPARE(Probe("rtcInFrame"), QStringLiteral("undefined"));
        QCOMPARE(Probe("ownStorage"), QStringLiteral("null"));
        // Time for a packet or a connection that is on its way.
        QTest::qWait(1500);
        QCOMPARE(connections_, 0);
        QCOMPARE(datagrams_, 0);
        // The address names no folder of the user's.
        QVERIFY2(!Probe("href").contains(QStringLiteral("Evil")) && !Probe("href").contains(ProgramFolder()),
                 qPrintable(Probe("href")));
        QVERIFY(Origin() != shopOrigin_);

        const QString line = frmBrowser->lblOutsideFiles->text();
        QVERIFY(frmBrowser->lblOutsideFiles->isVisible());
        QVERIFY2(
            line.startsWith(QStringLiteral("The page uses 4 files outside the project (Dirovidadaz.js, config.js,")) &&
                line.contains(QStringLiteral(", ...); choose its site folder to show them:")),
            qPrintable(line));
    }

    void eachProjectKeepsItsOriginAndTheFilesAreReadAsTheyAreNow() {
        QVERIFY(UpdatePreview());
        QVERIFY(ProbesDone());
        const QString evilOrigin = Origin();
        QVERIFY(WriteFile(evil_ + QStringLiteral("/fresh.js"), "window.fresh = 2;"));
        // The site folder the user chose for the project is read like the project.
        RememberSite(ToBytes(evil_), ProgramFolder() + QStringLiteral("/config"), QString());
        QVERIFY(UpdatePreview());
        QVERIFY(ProbesDone());
        QCOMPARE(Origin(), evilOrigin);
        QCOMPARE(Probe("fresh"), QStringLiteral("2"));
        QCOMPARE(Probe("configToken"), QStringLiteral("string"));
        QCOMPARE(Probe("shopMenus"), QStringLiteral("undefined"));
        QVERIFY(!frmBrowser->lblOutsideFiles->text().contains(QStringLiteral("config.js")));

        // Back to the user's project: its origin and its storage, as it left them.
        StartNewProject(QStringLiteral("Shop"));
        QVERIFY(WaitForPreviewLoaded());
        QCOMPARE(Origin(), shopOrigin_);
        QCOMPARE(EvalInPreview(QStringLiteral("localStorage.getItem('shop')")).toString(),
                 QStringLiteral("menus of the shop"));
        QVERIFY(frmBrowser->lblOutsideFiles->isHidden());
    }
};

DIDAD_GUI_TEST_MAIN(PreviewSandboxTest)

#include "preview_sandbox_test.moc"
