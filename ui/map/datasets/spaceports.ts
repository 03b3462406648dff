// Orbital launch sites.
export interface Spaceport {
  id: string;
  name: string;
  lat: number;
  lon: number;
  country: string;
  operator: string;
  status: 'active';
  launches: string;
}

const sp = (id: string, name: string, lat: number, lon: number, country: string, operator: string, launches: string): Spaceport =>
  ({ id, name, lat, lon, country, operator, status: 'active', launches });

export const SPACEPORTS: readonly Spaceport[] = [
  sp('ksc', 'Kennedy Space Center', 28.573, -80.649, 'USA', 'NASA/SpaceX', 'High'),
  sp('vandenberg', 'Vandenberg SFB', 34.742, -120.572, 'USA', 'USSF/SpaceX', 'High'),
  sp('boca_chica', 'Starbase', 25.997, -97.157, 'USA', 'SpaceX', 'Medium'),
  sp('baikonur', 'Baikonur Cosmodrome', 45.965, 63.305, 'Kazakhstan', 'Roscosmos', 'Medium'),
  sp('plesetsk', 'Plesetsk Cosmodrome', 62.927, 40.577, 'Russia', 'Russian Space Forces', 'Medium'),
  sp('vostochny', 'Vostochny Cosmodrome', 51.884, 128.334, 'Russia', 'Roscosmos', 'Low'),
  sp('jiuquan', 'Jiuquan SLC', 40.958, 100.291, 'China', 'CNSA/PLA', 'High'),
  sp('xichang', 'Xichang SLC', 28.246, 102.027, 'China', 'CNSA/PLA', 'High'),
  sp('wenchang', 'Wenchang SLC', 19.614, 110.951, 'China', 'CNSA', 'Medium'),
  sp('kourou', 'Guiana Space Centre', 5.239, -52.768, 'France', 'ESA/CNES/Arianespace', 'Medium'),
  sp('sriharikota', 'Satish Dhawan SC', 13.72, 80.23, 'India', 'ISRO', 'Medium'),
  sp('tanegashima', 'Tanegashima SC', 30.4, 130.97, 'Japan', 'JAXA', 'Low'),
];
