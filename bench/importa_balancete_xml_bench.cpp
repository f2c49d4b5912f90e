// The filed-XML route of the trial-balance import on a large file: pass 1 reads the
// entries one at a time, so its peak memory grows with the file only as far as the
// file's text and the rows it keeps. Prints, for a file of valid entries and for the
// same head followed by empty elements (refused at the first of them), the file's
// size, pass 1's time and its peak memory above what the process held before, and
// the peak as a multiple of the file's size; beside them the same entries as a text
// file of as many entries. The size in MB can be set with DIOPS_BENCH_MB (63 unless told).
#include "bench/xml_trimestre_fixture.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "entities/model/entities_services.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/system/kv_exception.h"
#include "periods/import/zq_importa_balancete.h"
#include "xml/reading/xml_reading_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QByteArray kCabeca = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<diops xmlns=\"http://www.ans.gov.br/diops/financeiro\">\n"
                           "<identificacao><registro>123455</registro><cnpj>11222333000181</cnpj><ano>2016</ano>"
                           "<trimestre>3</trimestre></identificacao>\n<financeiro tipo=\"padrao\">\n<balancete>";
const QByteArray kPe = "</balancete>\n</financeiro>\n</diops>\n";

// Entries of distinct accounts, as XML up to about bytes long (their count in quantas),
// or as text lines, quantas of them.
QByteArray entradas(qint64 bytes, bool xml, qint64 &quantas)
{
    QByteArray out;
    qint64 n = 0;
    while (xml ? out.size() < bytes : n < quantas) {
        const QByteArray conta = "9" + QByteArray::number(1000000000LL + n++);
        if (xml)
            out += "<lanc><conta>" + conta + "</conta><saldoFinal>1.00</saldoFinal></lanc>\n";
        else
            out += conta + ";C;0;0;0;1,00\r\n";
    }
    quantas = n;
    return out;
}

void gravar(const QString &nome, const QByteArray &bytes)
{
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("não foi possível gravar %s", qPrintable(nome));
}

void medir(const char *nome, const QString &arquivo, TTipoArquivo tipo)
{
    const qint64 tamanho = QFileInfo(arquivo).size();
    QString resultado = QStringLiteral("concluído");
    QElapsedTimer t;
    t.start();
    const qint64 pico = diops::bench::PicoAcima([&] {
        TZQImportaBalancete motor(
            QStringLiteral("201603"), QStringLiteral("123455"), {.NomeArquivo = arquivo, .TipoArquivoBalancete = tipo});
        try {
            motor.Passo1();
        } catch (const EKVError &e) {
            resultado = e.message().left(90);
        }
    });
    std::printf("%-34s %8.1f MB  %7.1f s  pico %8.1f MB  = %5.2f x o arquivo  (%s)\n",
                nome,
                tamanho / 1e6,
                diops::bench::Segundos(t),
                pico / 1e6,
                double(pico) / double(tamanho),
                qPrintable(resultado));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QCoreApplication app(argc, argv);
    const qint64 mb = qEnvironmentVariableIsSet("DIOPS_BENCH_MB") ? qEnvironmentVariableIntValue("DIOPS_BENCH_MB") : 63;
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("importa.foltrad"));
    FOLTRADBTemplate::CreateDatabase(db);
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
    TKVDBConnection::GetInstance()->GetConnection()->Open();
    EntitiesServices::Register();
    XmlReadingServices::Register();
    if (!TFOLTRADBUpdate().Execute())
        qFatal("a atualização do banco do benchmark falhou");
    KVData::CreateQuery(QStringLiteral("insert into Operadora (ID_OPERADORA, ID_TRIMESTRE, ID_MODALIDADE, CPF_CNPJ) "
                                       "values ('123455', '201603', 'MEDGR', '11222333000181')"))
        ->ExecSQL(QStringLiteral("gravar a operadora do benchmark"));

    qint64 quantas = 0;
    const QString xml = dir.filePath(QStringLiteral("entradas.xml"));
    gravar(xml, kCabeca + entradas(mb * 1000000, true, quantas) + kPe);
    std::printf("%lld entradas\n", quantas);
    const QString csv = dir.filePath(QStringLiteral("entradas.csv"));
    gravar(csv, entradas(0, false, quantas));
    const QString vazios = dir.filePath(QStringLiteral("vazios.xml"));
    gravar(vazios,
           kCabeca + "<lanc><conta>1</conta><saldoFinal>1.00</saldoFinal></lanc>\n" +
               QByteArray("<lanc/>").repeated(int(mb * 1000000 / 7)) + kPe);

    medir("XML, elementos vazios", vazios, TTipoArquivo::tpArqXML);
    medir("XML, entradas válidas", xml, TTipoArquivo::tpArqXML);
    medir("texto, entradas válidas", csv, TTipoArquivo::tpArqCSV);
    return 0;
}
