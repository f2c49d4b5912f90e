/*
 * Prepares a monthly filing for sending: it checks the target folder, derives the sender from the
 * period's id and record, builds the request and words the Java status. TEtapasXMLMensal plugs the
 * same period into the general sending steps, where Gerar builds and saves the file through
 * TXmlMensalGeraService and passes on its name and text. Both the request and the steps take their
 * sender from the same Remetente function, so they name the same operator.
 */
#include "monthly/xml/xml_mensal_envio.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/xml/xml_mensal_gera_service.h"
#include "transmission/java/zq_envia_diops_java.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace XmlMensalEnvio {

QString ValidarPasta(const QString &pasta)
{
    // The trimmed name is what gets checked, so a folder made of blanks counts as not given. A
    // path that leads to a file fails the directory test as well.
    const QString nome = KVString::Trim(pasta);
    if (nome.isEmpty())
        return u"Informe o nome da pasta para salvar os arquivos."_s;
    if (!QFileInfo(nome).isDir())
        return u"A pasta informada não existe.\r\n"_s + nome;
    return QString();
}

TZQRemetenteEnvio Remetente(const QString &CompetenciaMensalID)
{
    const TCompetenciaMensalEntity periodo = TCompetenciaMensalDAO().GetById(CompetenciaMensalID);
    if (periodo.Fid.isEmpty())
        throw EKVError(u"A Competência solicitada, não existe: "_s + CompetenciaMensalID);
    TZQRemetenteEnvio remetente;
    // The id holds the registration in its first six characters and the month in the next six:
    // "123456202403" gives registration "123456" and month "202403".
    remetente.Trimestre = CompetenciaMensalID.mid(6, 6);
    remetente.RegistroANS = CompetenciaMensalID.left(6);
    remetente.UsuarioANS = periodo.Fcnpj.left(8);
    remetente.RazaoSocial = periodo.Fnome;
    return remetente;
}

TZQEnviaDIOPSRequest PreencherRequest(const QString &CompetenciaMensalID,
                                      const QString &ArquivoXML,
                                      const QString &ConteudoXML,
                                      const QString &PastaRecibo,
                                      const QString &SenhaANS)
{
    TZQPedidoEnvio pedido;
    pedido.TipoXML = XMLMensal;
    pedido.PastaRecibo = PastaRecibo;
    return TZQEnvioXML::Request(
        pedido, Remetente(CompetenciaMensalID), {ArquivoXML, ConteudoXML, {}}, KVString::Trim(SenhaANS));
}

// Sets utilizavel on every call. The reasons go from the most basic to the most specific: no
// runtime found, then an unsupported version, and only then the text Disponivel gave.
QString DescricaoJava(const TZQEnviaDIOPSJava &java, bool &utilizavel)
{
    QString motivo;
    utilizavel = java.Disponivel(&motivo);
    const TZQJVMRegistry &jvm = java.JVM();
    if (utilizavel)
        return u" (JVM: "_s + jvm.DLL() + u"  Versão: "_s + jvm.Version() + u") "_s;
    if (jvm.DLL().isEmpty())
        return u" (Não instalada, necessária versão 1.8 ou superior do JAVA) "_s;
    if (!jvm.VersaoSuportada())
        return u" (Versão "_s + jvm.Version() + u" instalada, não é compatível) "_s;
    // A runtime that would do, but the regulator's client is not installed as it must be.
    return u" ("_s + motivo + u") "_s;
}

} // namespace XmlMensalEnvio

bool TEtapasXMLMensal::Gerar(const TZQPedidoEnvio &pedido,
                             const QString &senha,
                             const TZQSinalOcupado &ocupado,
                             TZQArquivoEnvio &arquivo)
{
    Q_UNUSED(senha);
    // Held in a local so that it lasts until the function returns or raises; without a callback it
    // is simply null.
    const std::unique_ptr<IObserver> sinal = ocupado ? ocupado() : nullptr;
    TXmlMensalGeraService service(m_competenciaMensalID, pedido.PastaRecibo);
    service.GerarXml();
    // Saving comes before the name is asked for, because saving fixes it; earlier, the name would
    // follow the clock and could differ by a second from the file written. GetConteudoStr may
    // still raise on a character the text cannot carry, and the saved file then remains in the
    // folder.
    service.SalvarArquivo();
    arquivo.ArquivoXML = service.GetNomeArquivoXml();
    arquivo.ConteudoXML = service.GetConteudoStr();
    return true;
}

TZQRemetenteEnvio TEtapasXMLMensal::Remetente() { return XmlMensalEnvio::Remetente(m_competenciaMensalID); }
