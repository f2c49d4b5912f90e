/*
 * Free functions that turn stored values into the form a filing carries, build the SQL condition
 * that picks one group of accounts, and find an unused file name. They keep nothing between calls:
 * the municipality, the validation option and the namespace are asked for anew each time. The
 * condition and parameter functions work in pairs, since the placeholder names in the text must
 * match the names bound.
 */
#include "xml/writer/foltra_xml_lib.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace TFOLTRAXMLLib {

QString RetornaData(TDateTime dData) { return KVDate::ToXMLDate(dData); }

QString GrupoContasFaixaCondicao() { return u"id_conta > :pde and id_conta < :pate"_s; }

QString GrupoContasCondicao()
{
    return GrupoContasFaixaCondicao() + u" and left(id_conta,1) >= :pini and left(id_conta,1) <= :pfim"_s;
}

QList<QPair<QString, QVariant>> GrupoContasFaixaParametros(QChar ini, QChar fim)
{
    // Codes compare padded with spaces, so "1" followed by a control character sorts
    // below "1" itself; every code starting with ini is still above the previous
    // character followed by the highest one, and every code starting with fim is below
    // the next character. The first-character test then keeps exactly the group.
    const QString de = QString(QChar(char16_t(ini.unicode() - 1))) + QChar(0xFFFD);
    // For the group 4 to 7 the bounds are "3" followed by U+FFFD and "8", so "4", "4111" and
    // "7999" fall inside and "8" does not.
    const QString ate(QChar(char16_t(fim.unicode() + 1)));
    return {{u"pde"_s, de}, {u"pate"_s, ate}};
}

QList<QPair<QString, QVariant>> GrupoContasParametros(QChar ini, QChar fim)
{
    return GrupoContasFaixaParametros(ini, fim) +
           QList<QPair<QString, QVariant>>{{u"pini"_s, QString(ini)}, {u"pfim"_s, QString(fim)}};
}

QString RetornaUF(const QString &Id_Municipio)
{
    bool numero = false;
    // Text that is not a whole number skips the query and ends in the same error as an unknown id.
    const int id = KVString::Trim(Id_Municipio).toInt(&numero);
    if (numero) {
        TKVQueryPtr q = KVData::CreateQuery(u"select id_uf from tb_municipio where id_municipio = :pid_municipio"_s);
        q->SetParam(u"pid_municipio"_s, id);
        q->Open(u"ler o estado do município"_s);
        if (!q->Eof())
            return q->FieldByName(u"id_uf"_s).toString().toUpper();
    }
    throw EKVError(u"Erro de Base de Dados, o Município \"%1\" não existe!"_s.arg(Id_Municipio));
}

QString FixLength(const QString &ValueStr, int Tam) { return ValueStr.left(Tam); }

QString GetVersaoAplicativo()
{
    QString versao = u"FT"_s + TKVApplication::GetInstance()->ProductVersion().remove(u'.');
    if (!ValidarNoEnvio())
        versao += u"SV"_s;
    return versao;
}

bool ValidarNoEnvio()
{
    TKVQueryPtr q = KVData::CreateQuery(u"select enviar_xml_sem_validar from opcao order by opcaoid"_s,
                                        true,
                                        u"ler a opção de enviar o arquivo sem validar"_s);
    // Eof is tested first, so the field is not read when the table has no row.
    return q->Eof() || q->FieldValue(0).toString().toUpper() != u"S"_s;
}

QString NamespaceDIOPS() { return KVString::Trim(KVNetSettings::Value(NamespaceDIOPSSetting)); }

QString NamespaceDIOPSAusente()
{
    const QString setting = QString::fromLatin1(NamespaceDIOPSSetting);
    // In "XML/DIOPSNamespace" the slash is at 3: the section is what precedes it, the key what
    // follows it.
    const qsizetype slash = setting.indexOf(u'/');
    return u"O namespace do esquema DIOPS (cadastral e financeiro até 2015) não está configurado nesta instalação. "
           u"Informe-o na chave %1 da seção [%2] do arquivo %3 ou na variável de ambiente %4."_s.arg(
               setting.mid(slash + 1),
               setting.left(slash),
               QDir::toNativeSeparators(TKVApplication::GetInstance()->ConfigFile()),
               KVNetSettings::EnvironmentName(NamespaceDIOPSSetting));
}

QString NomeArquivoLivre(const std::function<QString(const QDateTime &)> &nomear)
{
    return NomeArquivoLivre(
        nomear,
        [] { return QDateTime::currentDateTime(); },
        [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
}

QString NomeArquivoLivre(const std::function<QString(const QDateTime &)> &nomear,
                         const std::function<QDateTime()> &relogio,
                         const std::function<void(int ms)> &esperar)
{
    QDateTime momento = relogio();
    QString nome = nomear(momento);
    // A few seconds are enough for the files this process writes; a folder whose names
    // keep being taken is reported instead of waited on for ever.
    for (int tentativa = 0; QFileInfo::exists(nome); ++tentativa) {
        // The first name and five more are tried; when the sixth is taken too, the error names it.
        if (tentativa >= 5)
            throw EKVError(u"Não foi possível escolher um nome livre para o arquivo XML: \"%1\" já existe."_s.arg(
                QDir::toNativeSeparators(nome)));
        // Cutting the milliseconds gives the start of the next second: 10:00:00.700 plus one
        // second is 10:00:01.700, cut to 10:00:01.000, so the wait is 300 ms and not 1000.
        const QDateTime segundo = momento.addSecs(1);
        const QDateTime proximo(segundo.date(),
                                QTime(segundo.time().hour(), segundo.time().minute(), segundo.time().second()));
        // The clock decides when the wait is over, since a pause may end early; no single pause
        // asks for more than a second, even if the clock is set back.
        for (QDateTime agora = relogio(); agora < proximo; agora = relogio())
            esperar(int(std::clamp<qint64>(agora.msecsTo(proximo), 1, 1000)));
        // Read again instead of taken from proximo, because the pause may have run past it.
        momento = relogio();
        nome = nomear(momento);
    }
    return nome;
}

} // namespace TFOLTRAXMLLib
